// The account's choices without a window: the name shown for the account,
// the information panel's name after a login, the start-up check's step.

#include "online/account/AccountRules.h"

#include <QtTest>

using namespace online::account;

Q_DECLARE_METATYPE(online::account::PanelName)
Q_DECLARE_METATYPE(online::account::StartStep)

class TestAccountRules : public QObject
{
    Q_OBJECT

private slots:
    void displayNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nickname first") << "a@b" << "Ann" << "Ann";
        QTest::newRow("no nickname: the address") << "a@b" << "" << "a@b";
        QTest::newRow("nobody") << "" << "" << "";
    }
    void displayNames()
    {
        QFETCH(QString, id);
        QFETCH(QString, nick);
        QFETCH(QString, shown);
        QCOMPARE(displayName(id, nick), shown);
    }

    void panelNames_data()
    {
        QTest::addColumn<int>("loginType");
        QTest::addColumn<bool>("social");
        QTest::addColumn<PanelName>("name");
        QTest::newRow("form") << 0 << false << PanelName::UserId;
        QTest::newRow("form, social account") << 0 << true << PanelName::UserId;
        QTest::newRow("sign-up") << 1 << false << PanelName::NickName;
        QTest::newRow("automatic") << 2 << false << PanelName::UserId;
        QTest::newRow("automatic, social") << 2 << true << PanelName::NickName;
        QTest::newRow("unknown type leaves the panel") << 3 << false << PanelName::None;
    }
    void panelNames()
    {
        QFETCH(int, loginType);
        QFETCH(bool, social);
        QFETCH(PanelName, name);
        QCOMPARE(panelNameAfterLogin(loginType, social), name);
    }

    void startSteps_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("social");
        QTest::addColumn<StartStep>("step");
        QTest::newRow("nobody stored") << "" << false << false << StartStep::ShowForm;
        QTest::newRow("nobody, a flag left") << "" << true << true << StartStep::ShowForm;
        QTest::newRow("kept account") << "a@b" << true << false << StartStep::LoginAutomatically;
        QTest::newRow("kept social account") << "a@b" << true << true << StartStep::LoginAutomatically;
        QTest::newRow("account not kept") << "a@b" << false << false << StartStep::ShowForm;
        QTest::newRow("social account not kept") << "a@b" << false << true << StartStep::Nothing;
    }
    void startSteps()
    {
        QFETCH(QString, id);
        QFETCH(bool, kept);
        QFETCH(bool, social);
        QFETCH(StartStep, step);
        QCOMPARE(startStep(id, kept, social), step);
    }
};

QTEST_APPLESS_MAIN(TestAccountRules)
#include "tst_account_rules.moc"
