#include "platform/instance/SingleInstance.h"

#include <QFile>
#include <QProcess>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestInstance : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_runtime;
    QString m_key;

    // Starts a holder and returns once it has claimed (or failed to).
    QString startHolder(QProcess& p)
    {
        p.setProgram(QStringLiteral(HOLDER_PROGRAM));
        p.setArguments({m_key});
        p.start();
        if (!p.waitForStarted(5000) || !p.waitForReadyRead(5000))
            return QString();
        return QString::fromLatin1(p.readLine()).trimmed();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        // A key of this run only, so parallel runs and a real program do not meet.
        m_key = QStringLiteral("VistrelTest%1").arg(::getpid());
    }

    void secondProcessSeesTheFirst()
    {
        QProcess holder;
        QCOMPARE(startHolder(holder), QStringLiteral("FIRST"));

        instance::SingleInstance me(m_key);
        QCOMPARE(me.claim(), instance::SingleInstance::Result::Running);
        QVERIFY(!me.isFirst());
        QCOMPARE(me.holderPid(), holder.processId());

        QProcess third;
        QCOMPARE(startHolder(third), QStringLiteral("RUNNING"));
        QVERIFY(third.waitForFinished(5000));
        QCOMPARE(third.exitCode(), 1);

        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(5000));
        QCOMPARE(holder.exitCode(), 0);

        // Released by a normal end.
        instance::SingleInstance after(m_key);
        QCOMPARE(after.claim(), instance::SingleInstance::Result::First);
    }

    void killedHolderDoesNotBlock()
    {
        QProcess holder;
        QCOMPARE(startHolder(holder), QStringLiteral("FIRST"));
        const QString nativeKey = instance::SingleInstance(m_key).nativeKey();
        holder.kill();
        QVERIFY(holder.waitForFinished(5000));

        // The segment and the lock file are both left behind (looked at
        // without attaching: a last detach would remove the segment).
        QSharedMemory leftover;
        leftover.setKey(nativeKey);
        QVERIFY(!leftover.create(1));
        QCOMPARE(leftover.error(), QSharedMemory::AlreadyExists);
        instance::SingleInstance probe(m_key);
        QVERIFY(QFile::exists(probe.lockFilePath()));

        {
            instance::SingleInstance me(m_key);
            QCOMPARE(me.claim(), instance::SingleInstance::Result::First);
            QProcess second;
            QCOMPARE(startHolder(second), QStringLiteral("RUNNING"));
            QVERIFY(second.waitForFinished(5000));
        }
        // And the key is free again once this instance is gone.
        QProcess next;
        QCOMPARE(startHolder(next), QStringLiteral("FIRST"));
        next.closeWriteChannel();
        QVERIFY(next.waitForFinished(5000));
    }

    void usersAndKeysAreKeptApart()
    {
        instance::SingleInstance a(m_key);
        instance::SingleInstance b(m_key + QStringLiteral("L"));
        QVERIFY(a.nativeKey().contains(QString::number(::geteuid())));
        QCOMPARE(a.claim(), instance::SingleInstance::Result::First);
        QCOMPARE(b.claim(), instance::SingleInstance::Result::First);
    }
};

QTEST_GUILESS_MAIN(TestInstance)
#include "tst_instance.moc"
