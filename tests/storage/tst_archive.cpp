#include "StorageTestUtil.h"

#include "storage/Archiver.h"
#include "storage/ProjectArchive.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestStorageArchive : public QObject
{
    Q_OBJECT

private:
    QString m_7za;

    // A stand-in archiver: a shell script that answers "l" with `listing`
    // and runs `extract` (with $OUT the output folder) for "x".
    static QString fakeArchiver(const QTemporaryDir& dir, const QByteArray& listing,
                                const QByteArray& extract)
    {
        const QString path = dir.filePath("fake7za.sh");
        const QByteArray script =
            "#!/bin/sh\n"
            "case \"$1\" in\n"
            "l) printf '%s\\n' '" +
            listing +
            "' ;;\n"
            "x) for a in \"$@\"; do case \"$a\" in -o*) OUT=\"${a#-o}\";; esac; done\n" +
            extract +
            "\necho 'Everything is Ok' ;;\n"
            "esac\n";
        writeText(path, script);
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }

    static ProjectSnapshot sampleProject(const QString& srcFolder)
    {
        ProjectSnapshot p;
        p.notes.resize(2);
        p.notes[0].type = ntBoard;
        p.notes[0].name = p.notes[0].path = "WhiteBoard";
        p.notes[0].create_data = "2026-01-01_080000";
        p.notes[1].type = ntPicture;
        p.notes[1].name = "photo.png";
        p.notes[1].path = srcFolder + "/photo.png";
        p.notes[1].create_data = "2026-01-01_080001";
        writeImage(srcFolder + "/photo.png", 16, 12);
        writeImage(srcFolder + "/clip.png", 4, 4, Qt::blue);
        p.strDatas = QStringList{srcFolder + "/clip.png"};
        p.events.EMList[0] = {makeEM(0, ekFree, p.notes[0].create_data),
                              makeEM(1, ekImage, p.notes[1].create_data)};
        p.events.EDList[0] = {makeED(0, 10, 10), makeED(1, 50, 60)};
        p.events.FPList_New[0] = {makeFP(0, maPress, 10, 10), makeFP(0, maRelease, 20, 20)};
        p.noteIndex = 1;
        p.view.viewWidth = p.view.RWidth = 800;
        p.view.viewHeight = p.view.RHeight = 600;
        return p;
    }

private slots:
    void initTestCase() { m_7za = Archiver::defaultProgram(); }

    void progressLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("value");
        QTest::newRow("five") << "  5% 3 + Notes.xml" << 5;
        QTest::newRow("hundred") << "100%" << 100;
        QTest::newRow("last percent") << " 12% then 34%" << 34;
        QTest::newRow("no percent") << "Scanning the drive:" << -1;
        QTest::newRow("percent first") << "%" << -1;
        QTest::newRow("not a number") << "abc%" << 0;
    }

    void progressLines()
    {
        QFETCH(QString, line);
        QFETCH(int, value);
        QCOMPARE(Archiver::progressOfLine(line), value);
    }

    void names()
    {
        QCOMPARE(projectarchive::newFormatPath("/home/u/old.qds", ".qdk"), QString("/home/u/old_new.qdk"));
        QCOMPARE(projectarchive::defaultSaveName("", "/p", "2026-01-01_101010", ".qdk"),
                 QString("/p/2026-01-01_101010.qdk"));
        QCOMPARE(projectarchive::defaultSaveName("/last", "/p", "s", ".qdk"), QString("/last/s.qdk"));
        QCOMPARE(projectarchive::loadFolderFor("/x/lesson one.qdk", "/work/"), QString("/work/lesson one"));
        QCOMPARE(projectarchive::loadFolderFor("C:\\x\\a.b.qdk", "/work"), QString("/work/a.b"));
        // A base name of ".." would make the work folder's parent the load folder.
        QVERIFY(projectarchive::loadFolderFor("/x/...qdk", "/work/").isEmpty());
        QVERIFY(projectarchive::loadFolderFor("/x/.qdk", "/work/").isEmpty());
    }

    void saveAndOpen()
    {
        if (m_7za.isEmpty())
            QSKIP("7za is not installed");
        QTemporaryDir dir;
        const QString src = dir.filePath("src");
        const QString work = dir.filePath("work/");
        QDir().mkpath(src);
        QDir().mkpath(work);
        const ProjectSnapshot p = sampleProject(src);
        const QString archive = dir.filePath("out/lesson.qdk");

        Archiver archiver;
        QSignalSpy progress(&archiver, &Archiver::progress);
        const auto saved = projectarchive::save(archiver, archive, work, "2026-01-01_090000", p);
        QVERIFY(saved.written);
        QVERIFY(saved.started);
        QVERIFY(saved.packed);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().first().toInt(), 100);
        // The save folder was emptied by the archiver; no temporary is left.
        QVERIFY(QDir(work + "2026-01-01_090000").entryList(QDir::Files).isEmpty());
        QCOMPARE(QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"lesson.qdk"});

        QStringList entries;
        QVERIFY(archiver.list(archive, &entries));
        entries.sort();
        QCOMPARE(entries, (QStringList{"Event_0.xml", "Event_1.xml", "Notes.xml", "StrData.dat", "clip.png",
                                       "photo.png"}));

        const QString work2 = dir.filePath("work2/");
        const auto opened = projectarchive::open(archiver, archive, work2, dir.filePath("paper"), p.view);
        QVERIFY(opened.unpacked);
        QCOMPARE(opened.loadFolder, work2 + "lesson");
        const ProjectSnapshot& back = opened.loaded.project;
        QCOMPARE(back.notes.size(), 2);
        QCOMPARE(back.noteIndex, 1);
        QCOMPARE(back.notes[1].path, work2 + "photo.png");
        QCOMPARE(QImage(back.notes[1].path).size(), QSize(16, 12));
        QCOMPARE(back.strDatas, QStringList{work2 + "lesson/clip.png"});
        QVERIFY(QFile::exists(back.strDatas[0]));
        QCOMPARE(back.events.EMList[0].size(), 2);
        QCOMPARE(back.events.EMList[0][1].NoteName, p.notes[1].create_data);
        QCOMPARE(back.events.EDList[0][1].O, p.events.EDList[0][1].O);
        QCOMPARE(back.events.fpMap.value("0-0").size(), 2);

        // Opening again empties the load folder first.
        writeText(opened.loadFolder + "/stale.txt", "x");
        const auto again = projectarchive::open(archiver, archive, work2, dir.filePath("paper"), p.view);
        QVERIFY(again.unpacked);
        QVERIFY(!QFile::exists(opened.loadFolder + "/stale.txt"));

        // Saving again replaces the archive with the new state.
        ProjectSnapshot p2 = p;
        p2.notes.removeLast();
        const auto resaved = projectarchive::save(archiver, archive, work, "2026-01-01_090100", p2);
        QVERIFY(resaved.packed);
        QVERIFY(archiver.list(archive, &entries));
        QVERIFY(!entries.contains("Event_1.xml"));
    }

    // A pack that deletes what it added leaves the folder as the archiver's
    // own deleting would: empty, and gone too when added under its name;
    // one that keeps them leaves every file; a failed pack deletes nothing.
    void packRemovesWhatItAdded_data()
    {
        QTest::addColumn<bool>("underFolder");
        QTest::addColumn<bool>("deleteAdded");
        QTest::addColumn<bool>("replacing");
        QTest::newRow("files, deleted") << false << true << false;
        QTest::newRow("files, deleted, replacing") << false << true << true;
        QTest::newRow("under folder, deleted, replacing") << true << true << true;
        QTest::newRow("files, kept, replacing") << false << false << true;
    }

    void packRemovesWhatItAdded()
    {
        if (m_7za.isEmpty())
            QSKIP("7za is not installed");
        QFETCH(bool, underFolder);
        QFETCH(bool, deleteAdded);
        QFETCH(bool, replacing);
        QTemporaryDir dir;
        const QString folder = dir.filePath("work/save");
        const QStringList files = {"Event_0.xml", ".hidden", "sub/deeper/page.jpg", "sub/Notes.xml"};
        auto put = [&](const QString& name, const QByteArray& text) {
            const QString path = folder + '/' + name;
            return QDir().mkpath(QFileInfo(path).path()) && writeText(path, text);
        };
        for (int i = 0; i < 40; ++i)
            QVERIFY(put(QStringLiteral("many/%1.xml").arg(i), "x"));
        for (const QString& f : files)
            QVERIFY(put(f, f.toUtf8()));
        Archiver archiver;
        Archiver::PackOptions options;
        options.underFolder = underFolder;
        options.deleteAdded = deleteAdded;
        const QString archive = dir.filePath("out.qdk");
        if (replacing)
            QVERIFY(archiver.packReplacing(archive, dir.filePath("work"), "save", options));
        else
            QVERIFY(archiver.pack(archive, dir.filePath("work"), "save", options).ok());
        QStringList entries;
        QVERIFY(archiver.list(archive, &entries));
        const QString prefix = underFolder ? "save/" : "";
        for (const QString& f : files)
            QVERIFY2(entries.contains(prefix + f), qPrintable(f));
        const QStringList left =
            QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        if (!deleteAdded) {
            QVERIFY(QFile::exists(folder + "/sub/deeper/page.jpg"));
            QVERIFY(QFile::exists(folder + "/many/39.xml"));
        } else if (underFolder) {
            QVERIFY(!QFileInfo::exists(folder));
        } else {
            QVERIFY(QFileInfo(folder).isDir());
            QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        }

        // No archive comes of a folder the archiver cannot read: nothing is deleted.
        QVERIFY(put("again.xml", "y"));
        Archiver broken;
        broken.setProgram("/bin/false");
        QVERIFY(!broken.packReplacing(archive, dir.filePath("work"), "save", options));
        QVERIFY(QFile::exists(folder + "/again.xml"));
    }

    void failedSaveKeepsOldFile_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("archiver fails") << "/bin/false";
        QTest::newRow("archiver missing") << "/nonexistent/7za";
    }

    void failedSaveKeepsOldFile()
    {
        QFETCH(QString, program);
        QTemporaryDir dir;
        const QString src = dir.filePath("src");
        QDir().mkpath(src);
        const QString archive = dir.filePath("keep.qdk");
        QVERIFY(writeText(archive, "previous project"));
        Archiver archiver;
        archiver.setProgram(program);
        const auto r =
            projectarchive::save(archiver, archive, dir.filePath("work"), "stamp", sampleProject(src));
        QVERIFY(!r.packed);
        QCOMPARE(readAll(archive), QByteArray("previous project"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.qdk"});
    }

    // A save that cannot write all of its folder packs nothing: the old file
    // stays, no half-written save folder is left, and the cause is named.
    void failedWriteKeepsOldFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("failure");
        QTest::newRow("page file on a full disk") << "full" << int(projectarchive::SaveFailure::NotWritten);
        QTest::newRow("work folder cannot be made")
            << "blocked" << int(projectarchive::SaveFailure::NotWritable);
        QTest::newRow("page source gone") << "source" << int(projectarchive::SaveFailure::NotWritten);
    }
    void failedWriteKeepsOldFile()
    {
        if (m_7za.isEmpty())
            QSKIP("7za is not installed");
        QFETCH(QString, fault);
        QFETCH(int, failure);
        QTemporaryDir dir;
        const QString src = dir.filePath("src");
        QDir().mkpath(src);
        ProjectSnapshot p = sampleProject(src);
        const QString archive = dir.filePath("keep.qdk");
        QVERIFY(writeText(archive, "previous project"));
        QString work = dir.filePath("work/");
        const QString stamp = "2026-01-01_090000";
        if (fault == "full") {
            // Writes into this page file fail as on a disk without room.
            QDir().mkpath(work + stamp);
            QVERIFY(QFile::link("/dev/full", work + stamp + "/Event_1.xml"));
        } else if (fault == "blocked") {
            QVERIFY(writeText(dir.filePath("file"), "a file where the folder would be"));
            work = dir.filePath("file/work/");
        } else {
            QVERIFY(QFile::remove(src + "/photo.png"));
        }
        Archiver archiver;
        const auto r = projectarchive::save(archiver, archive, work, stamp, p);
        QVERIFY(!r.written);
        QVERIFY(!r.packed);
        QCOMPARE(int(r.failure), failure);
        QCOMPARE(readAll(archive), QByteArray("previous project"));
        QVERIFY(!QFileInfo::exists(work + stamp));
    }

    // An archive the archiver calls complete but that lacks a file written,
    // or holds it cut short, does not replace the target.
    void incompletePackKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString fake = dir.filePath("fake7za.sh");
        QVERIFY(writeText(fake,
                          "#!/bin/sh\n"
                          "case \"$1\" in\n"
                          "a) while [ \"$1\" != \"--\" ]; do shift; done; printf x > \"$2\"; "
                          "echo 'Everything is Ok' ;;\n"
                          "l) printf 'Path = Notes.xml\\nSize = 1\\nPath = Event_0.xml\\nSize = 9\\n' ;;\n"
                          "esac\n"));
        QFile::setPermissions(fake, QFile::permissions(fake) | QFile::ExeOwner);
        const QString src = dir.filePath("src");
        QDir().mkpath(src);
        const QString archive = dir.filePath("keep.qdk");
        QVERIFY(writeText(archive, "previous project"));
        Archiver archiver;
        archiver.setProgram(fake);
        const auto r =
            projectarchive::save(archiver, archive, dir.filePath("work"), "stamp", sampleProject(src));
        QVERIFY(r.written);
        QVERIFY(r.started);
        QVERIFY(!r.packed);
        QCOMPARE(readAll(archive), QByteArray("previous project"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"fake7za.sh", "keep.qdk"}));
    }

    // Damage inside one entry of an archive: every other page comes back
    // whole and the open says the file is damaged.
    void damageStaysInItsEntry()
    {
        if (m_7za.isEmpty())
            QSKIP("7za is not installed");
        QTemporaryDir dir;
        const QString work = dir.filePath("work/");
        const int pages = 6;
        ProjectSnapshot p;
        for (int i = 0; i < pages; ++i) {
            NoteInfo n;
            n.type = ntBoard;
            n.name = n.path = "WhiteBoard";
            n.create_data = QString("page-%1").arg(i);
            p.notes.append(n);
            for (int k = 0; k <= i; ++k) {
                const int ei = i * 10 + k;
                p.events.EMList[0].append(makeEM(ei, ekRect, n.create_data));
                p.events.EDList[0].append(makeED(ei, 10 * k, 20 * i));
            }
        }
        p.view.viewWidth = p.view.RWidth = 800;
        p.view.viewHeight = p.view.RHeight = 600;
        const QString good = dir.filePath("good.qdk");
        Archiver archiver;
        QVERIFY(projectarchive::save(archiver, good, work, "stamp", p).packed);
        const QByteArray bytes = readAll(good);

        auto objectsOf = [](const ProjectSnapshot& s, const QString& key) {
            int n = 0;
            for (const EventMaster& em : s.events.EMList[0])
                n += em.NoteName == key;
            return n;
        };
        int tried = 0, lostMore = 0;
        for (int damaged = 0; damaged < pages; ++damaged) {
            // A byte of the page's header (the file no longer parses) and of
            // an object's id (it parses, but its checksum fails).
            const QByteArray marks[] = {QString("Note=\"page-%1\"").arg(damaged).toUtf8(),
                                        QString("EI=\"%1").arg(damaged * 10).toUtf8()};
            for (const QByteArray& find : marks) {
                const int at = bytes.indexOf(find);
                QVERIFY2(at > 0, find.constData());
                QByteArray broken = bytes;
                broken[at + find.size() - 1] = '#';
                const QString path = dir.filePath(QString("broken-%1.qdk").arg(tried));
                QVERIFY(writeText(path, broken));
                ++tried;
                const auto opened = projectarchive::open(archiver, path, dir.filePath("work2/"),
                                                         dir.filePath("paper"), p.view);
                bool lost = !opened.damaged() || opened.loaded.project.notes.size() != pages;
                for (int i = 0; i < pages && !lost; ++i)
                    lost = i != damaged && objectsOf(opened.loaded.project, p.notes[i].create_data) != i + 1;
                lostMore += lost;
            }
        }
        qInfo("damaged files tried: %d, lost more than their damaged part: %d", tried, lostMore);
        QCOMPARE(lostMore, 0);
    }

    void damagedArchive()
    {
        if (m_7za.isEmpty())
            QSKIP("7za is not installed");
        QTemporaryDir dir;
        const QString archive = dir.filePath("broken.qdk");
        QVERIFY(writeText(archive, "this is no archive"));
        Archiver archiver;
        const auto opened =
            projectarchive::open(archiver, archive, dir.filePath("work"), dir.filePath("paper"), PageView());
        QVERIFY(!opened.unpacked);
        QVERIFY(opened.loaded.project.notes.isEmpty());
    }

    void unsafeEntriesRefused_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("parent") << QByteArray("../evil.txt");
        QTest::newRow("inner parent") << QByteArray("a/../../evil.txt");
        QTest::newRow("absolute") << QByteArray("/tmp/evil.txt");
        QTest::newRow("backslash parent") << QByteArray("..\\evil.txt");
    }

    void unsafeEntriesRefused()
    {
        QFETCH(QByteArray, entry);
        QTemporaryDir dir;
        const QString marker = dir.filePath("extracted");
        const QString fake =
            fakeArchiver(dir, "Path = Notes.xml\nPath = " + entry, "touch '" + marker.toUtf8() + "'");
        Archiver archiver;
        archiver.setProgram(fake);
        const auto r = archiver.unpack(dir.filePath("a.qdk"), dir.filePath("out"));
        QVERIFY(!r.ok());
        QVERIFY(!QFile::exists(marker)); // refused before anything was written
    }

    // Archives made by the real tar and 7za whose entry names are harmless:
    // the link or special file is told only by the kind the listing gives.
    void linkEntriesRefused_data()
    {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QStringList>("make");
        QTest::addColumn<QString>("archive");
        // $SRC holds Notes.xml and the hostile entry StrData.dat; $SECRET lies outside.
        QTest::newRow("tar symbolic link")
            << "tar" << QStringList{"ln -s \"$SECRET\" StrData.dat"} << "a.qdk";
        QTest::newRow("tar symbolic link inside")
            << "tar" << QStringList{"ln -s Notes.xml StrData.dat"} << "a.qdk";
        QTest::newRow("tar hard link") << "tar" << QStringList{"ln Notes.xml StrData.dat"} << "a.qdk";
        QTest::newRow("tar fifo") << "tar" << QStringList{"mkfifo StrData.dat"} << "a.qdc";
        QTest::newRow("7z symbolic link") << "7z" << QStringList{"ln -s \"$SECRET\" StrData.dat"} << "a.qdk";
        QTest::newRow("7z symbolic link, contents") << "7z" << QStringList{"ln -s / StrData.dat"} << "a.qdc";
    }

    void linkEntriesRefused()
    {
        QFETCH(QString, maker);
        QFETCH(QStringList, make);
        QFETCH(QString, archive);
        if (m_7za.isEmpty())
            QSKIP("7za is not installed");
        const QString tar = QStandardPaths::findExecutable("tar");
        if (tar.isEmpty())
            QSKIP("tar is not installed");
        QTemporaryDir dir;
        const QString src = dir.filePath("src");
        QVERIFY(QDir().mkpath(src));
        QVERIFY(writeText(src + "/Notes.xml", "<listwidget/>"));
        QVERIFY(writeText(dir.filePath("secret.txt"), "outside"));
        const QString target = dir.filePath(archive);
        QString pack;
        if (maker == "7z")
            pack = "'" + m_7za + "' a -snl -- '" + target + "' Notes.xml StrData.dat >/dev/null";
        else
            pack = "'" + tar + "' --format=gnu -cf '" + target + "' Notes.xml StrData.dat";
        QProcess sh;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SRC", src);
        env.insert("SECRET", dir.filePath("secret.txt"));
        sh.setProcessEnvironment(env);
        sh.setWorkingDirectory(src);
        sh.start("/bin/sh", {"-c", make.join(" && ") + " && " + pack});
        QVERIFY(sh.waitForFinished(30000));
        QVERIFY2(sh.exitCode() == 0 && QFileInfo(target).size() > 0, sh.readAllStandardError().constData());

        Archiver archiver;
        const QString out = dir.filePath("out");
        const auto r = archiver.unpack(target, out);
        QVERIFY(!r.ok());
        // Refused before anything was written.
        QVERIFY(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
        QCOMPARE(readAll(dir.filePath("secret.txt")), QByteArray("outside"));
        // The same archive as a project opens as nothing.
        if (archive.endsWith(".qdk")) {
            const auto opened = projectarchive::open(archiver, target, dir.filePath("work/"),
                                                     dir.filePath("paper"), PageView());
            QVERIFY(!opened.unpacked);
        }
    }

    // The kinds a listing gives, as 7za writes them for tar and 7z entries.
    void listingKinds()
    {
        using Kind = Archiver::Entry::Kind;
        const QString listing = "Path = a\nFolder = -\nSize = 3\nMode = -rw-r--r--\nSymbolic Link = \n"
                                "Hard Link = \n\n"
                                "Path = d\nFolder = +\nMode = drwxr-xr-x\n\n"
                                "Path = h\nMode = -rw-r--r--\nHard Link = a\n\n"
                                "Path = s\nAttributes = A lrwxrwxrwx\n\n"
                                "Path = w\nAttributes = AL\n\n"
                                "Path = c\nMode = crw-rw-rw-\n\n"
                                "Path = f\r\nSize = 7\r\nAttributes = A -rw-r--r--\r\n";
        const QVector<Archiver::Entry> e = Archiver::parseListing(listing);
        QCOMPARE(e.size(), 7);
        const QVector<Kind> kinds = {Kind::File,         Kind::Folder,  Kind::HardLink, Kind::SymbolicLink,
                                     Kind::SymbolicLink, Kind::Special, Kind::File};
        for (int i = 0; i < e.size(); ++i)
            QVERIFY2(e[i].kind == kinds[i], qPrintable(e[i].path));
        QCOMPARE(e[0].size, 3);
        QCOMPARE(e[6].path, QString("f"));
        QCOMPARE(e[6].size, 7);
    }

    // Each call is judged by what that call prints: a listing never says
    // "Everything is Ok", and a call that worked leaves no warning.
    void warnsOnlyOnFailure_data()
    {
        QTest::addColumn<bool>("archiveExists");
        QTest::addColumn<int>("warnings");
        QTest::newRow("pack, list and unpack that work") << true << 0;
        QTest::newRow("listing of a missing archive") << false << 1;
    }

    void warnsOnlyOnFailure()
    {
        QFETCH(bool, archiveExists);
        QFETCH(int, warnings);
        if (m_7za.isEmpty())
            QSKIP("7za is not installed");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("src"));
        QVERIFY(writeText(dir.filePath("src/Notes.xml"), "<notes/>"));
        const QString archive = dir.filePath("a.qdk");
        Archiver archiver;
        if (archiveExists)
            QVERIFY(archiver.pack(archive, dir.path(), "src").ok());

        static QStringList seen;
        seen.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
                if (type == QtWarningMsg || type == QtCriticalMsg)
                    seen << text;
            });
        QStringList entries;
        const bool listed = archiver.list(archive, &entries);
        const bool unpacked = archiveExists && archiver.unpack(archive, dir.filePath("out")).ok();
        qInstallMessageHandler(previous);

        QCOMPARE(listed, archiveExists);
        QCOMPARE(unpacked, archiveExists);
        QVERIFY2(seen.size() >= warnings && (warnings > 0 || seen.isEmpty()), qPrintable(seen.join('\n')));
        if (archiveExists)
            QCOMPARE(entries, QStringList{"Notes.xml"});
    }

    void linksRemovedAfterUnpack()
    {
        QTemporaryDir dir;
        QVERIFY(writeText(dir.filePath("secret.txt"), "outside"));
        const QByteArray extract = "echo ok > \"$OUT/Notes.xml\"; ln -s '" +
                                   dir.filePath("secret.txt").toUtf8() +
                                   "' \"$OUT/StrData.dat\"; ln -s / \"$OUT/root\"";
        const QString fake = fakeArchiver(dir, "Path = Notes.xml\nPath = StrData.dat", extract);
        Archiver archiver;
        archiver.setProgram(fake);
        const QString out = dir.filePath("out");
        const auto r = archiver.unpack(dir.filePath("a.qdk"), out);
        QVERIFY(r.ok());
        QVERIFY(QFile::exists(out + "/Notes.xml"));
        QVERIFY(!QFileInfo(out + "/StrData.dat").isSymLink());
        QVERIFY(!QFileInfo(out + "/root").exists() && !QFileInfo(out + "/root").isSymLink());
        QCOMPARE(readAll(dir.filePath("secret.txt")), QByteArray("outside"));
    }
};

QTEST_GUILESS_MAIN(TestStorageArchive)
#include "tst_archive.moc"
