// The Debian package as a packager checks it: what it holds (dpkg-deb -c)
// and what it asks for (dpkg-deb -f), against the install layout and the
// run-time package list.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Picks one .deb file and asks dpkg-deb about it, without installing it. initTestCase settles
// m_deb, either a package already in the build tree's package folder or a new one made by cpack in
// a temporary directory; the tests only read it. One test parses the content listing, the other
// the control fields, which it compares with scripts/packages-run.txt. The expected file names are
// written out here, so a file that is renamed or no longer installed has to be changed in this
// test as well.
class TestPackage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_out;
    QString m_deb;

    static QString run(const QString& program, const QStringList& args, int* code,
                       const QString& workDir = QString())
    {
        QProcess p;
        if (!workDir.isEmpty())
            p.setWorkingDirectory(workDir);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        // Fifteen minutes, as cpack may run through here; the short dpkg-deb calls share the
        // limit.
        if (!p.waitForFinished(900000)) {
            p.kill();
            p.waitForFinished(2000);
            *code = -1;
            return QStringLiteral("timed out");
        }
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromLocal8Bit(p.readAll());
    }

    static QString found(const QString& folder)
    {
        // The underscore after the version makes it exact: for 5.1, "vistrel_5.1_amd64.deb" fits
        // and "vistrel_5.1.2_amd64.deb" does not. With several matches the first of the directory
        // listing is taken; a missing folder gives an empty string.
        const QStringList debs =
            QDir(folder).entryList({QStringLiteral("vistrel_" VISTREL_VERSION "_*.deb")});
        return debs.isEmpty() ? QString() : QDir(folder).filePath(debs.first());
    }

    // The exit code is dropped, so callers judge by the text alone. Each call starts dpkg-deb
    // again.
    QString field(const QString& name) const
    {
        int code = 0;
        return run(QStringLiteral("dpkg-deb"), {"-f", m_deb, name}, &code).trimmed();
    }

    // The package names of a Depends-like field, alternatives included.
    static QStringList names(const QString& field)
    {
        // For "libc6 (>= 2.34), foo | bar (>= 1)" the split gives three parts, and the text before
        // each part's first space gives libc6, foo and bar. Version limits are lost, and an
        // alternative looks like a plain dependency.
        QStringList out;
        for (const QString& part :
             field.split(QRegularExpression(QStringLiteral("[,|]")), Qt::SkipEmptyParts))
            out << part.trimmed().section(QLatin1Char(' '), 0, 0);
        return out;
    }

private slots:
    void initTestCase()
    {
        // The package the CI made from this build, or one made here.
        const QString made = found(QStringLiteral(VISTREL_BINARY_DIR "/package"));
        // A package older than the program may hold an earlier build, so it is passed over; equal
        // times count as fresh.
        if (!made.isEmpty() &&
            QFileInfo(made).lastModified() >= QFileInfo(VISTREL_BINARY_DIR "/bin/Vistrel").lastModified()) {
            m_deb = made;
            return;
        }
        QVERIFY(m_out.isValid());
        int code = 0;
        // cpack reads CPackConfig.cmake from its working directory, hence the build tree there,
        // while -B sends the package to the temporary folder.
        const QString out = run(QStringLiteral(VISTREL_CPACK), {"-G", "DEB", "-B", m_out.path()}, &code,
                                QStringLiteral(VISTREL_BINARY_DIR));
        QVERIFY2(code == 0, qPrintable(out.right(4000)));
        m_deb = found(m_out.path());
        // cpack can succeed and still write a name that found() does not match, for instance with
        // another version; its output then helps to see why.
        QVERIFY2(!m_deb.isEmpty(), qPrintable(out.right(4000)));
    }

    void holdsTheInstallLayout()
    {
        int code = 0;
        // Each line has the form of a verbose tar listing, with owner and path, so this one call
        // serves both the path checks and the owner check at the end.
        const QString listing = run(QStringLiteral("dpkg-deb"), {"-c", m_deb}, &code);
        QCOMPARE(code, 0);
        QStringList paths;
        for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            paths << line.section(QLatin1Char(' '), -1).section(QStringLiteral(" -> "), 0, 0);
        for (const char* file : {"./usr/bin/Vistrel",
                                 "./usr/bin/Renewel",
                                 "./usr/bin/eventconv",
                                 "./usr/lib/vistrel/libtorva_pdf_renderer10.so",
                                 "./usr/lib/vistrel/libtorva_pdf_editor10.so",
                                 "./usr/lib/vistrel/libtorva_pdf_exporter10.so",
                                 "./usr/lib/vistrel/libvistrel_camera_capture.so",
                                 "./usr/lib/vistrel/libvistrel_notice_view.so",
                                 "./usr/lib/vistrel/libvistrel_quickview.so",
                                 "./usr/lib/vistrel/libvistrel_shape_recognition.so",
                                 "./usr/lib/vistrel/libvistrel_pdf_files.so",
                                 "./usr/share/vistrel/Language/ENU.lng",
                                 "./usr/share/vistrel/Language/LangIndex.lng",
                                 "./usr/share/applications/example.vistrel.Vistrel.desktop",
                                 "./usr/share/metainfo/example.vistrel.Vistrel.metainfo.xml",
                                 "./usr/share/mime/packages/vistrel.xml",
                                 "./usr/share/icons/hicolor/48x48/apps/vistrel.png",
                                 "./usr/share/man/man1/Vistrel.1.gz",
                                 "./usr/share/man/man1/Renewel.1.gz",
                                 "./usr/share/man/man1/eventconv.1.gz",
                                 "./usr/share/doc/vistrel/README.md",
                                 "./usr/share/doc/vistrel/LICENSE",
                                 "./usr/share/doc/vistrel/copyright",
                                 "./usr/share/doc/vistrel/changelog.gz"})
            QVERIFY2(paths.contains(QString::fromLatin1(file)), file);
        // Nothing of the build's tests and tools, and nothing outside /usr.
        for (const QString& path : paths) {
            QVERIFY2(path == QLatin1String("./") || path.startsWith(QLatin1String("./usr/")),
                     qPrintable(path));
            // "/tst_" matches only at the start of a file or folder name; "bench" and "fuzz" match
            // anywhere in the path.
            QVERIFY2(!path.contains(QLatin1String("/tst_")) && !path.contains(QLatin1String("bench")) &&
                         !path.contains(QLatin1String("fuzz")),
                     qPrintable(path));
        }
        // Root owns every file.
        for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(line.contains(QLatin1String(" root/root ")), qPrintable(line));
    }

    void asksForWhatItRuns()
    {
        QCOMPARE(field("Package"), QStringLiteral("vistrel"));
        // Compares the whole field, so a Debian revision such as "-1" after the version would fail
        // here.
        QCOMPARE(field("Version"), QStringLiteral(VISTREL_VERSION));
        const QStringList depends = names(field("Depends"));
        const QStringList recommends = names(field("Recommends"));
        // Computed from the programs' libraries.
        // The modules loaded on first use count alike.
        for (const char* lib : {"libqt5widgets5", "libqt5multimedia5", "libqt5svg5", "libquazip5-1", "libc6",
                                "libqt5quickwidgets5", "libopencv-imgproc406"})
            QVERIFY2(depends.contains(QString::fromLatin1(lib)), qPrintable(lib + (": " + field("Depends"))));
        // Every package of the run list is asked for; office import only recommended.
        QFile list(QStringLiteral(VISTREL_SOURCE_DIR "/scripts/packages-run.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
        // Counts real entries, so that a list holding only comments cannot pass with the loop
        // checking nothing.
        int listed = 0;
        for (const QString& raw : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'))) {
            const QString name = raw.trimmed();
            if (name.isEmpty() || name.startsWith(QLatin1Char('#')))
                continue;
            ++listed;
            // The prefix alone decides: a name such as libreoffice-writer must be in Recommends
            // and not in Depends, while other names must be in Depends.
            if (name.startsWith(QLatin1String("libreoffice-")))
                QVERIFY2(recommends.contains(name) && !depends.contains(name), qPrintable(name));
            else
                QVERIFY2(depends.contains(name), qPrintable(name + ": " + field("Depends")));
        }
        QVERIFY(listed > 0);
        // No build tool or development package.
        for (const QString& name : depends)
            QVERIFY2(!name.endsWith(QLatin1String("-dev")), qPrintable(name));
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
