/*
 * Checks how language files in INI form become lists of texts, and how language numbers, file
 * codes and locales map to each other. The lists are positional: a group's fixed key list decides
 * each index, so a key absent from a file leaves an empty text and moves nothing. Most slots write
 * small .lng files, load them through readFile() or loadLanguage() and compare lists and single
 * texts; the "shipped" slots read the real files of the source tree. One temporary folder serves
 * the whole run, so files written by one slot are seen by the later ones. For that reason none.lng
 * and DEU.lng must not be created in it.
 */
#include <QtTest>

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"

namespace
{

// The bytes go out untranslated, because the tests depend on exact line ends, byte order marks and
// encodings. The function must stay void for QVERIFY to compile in it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A language file holding every key read from the groups, "<group>:<key>",
// except the keys listed in skip.
QByteArray fullFile(const QSet<int>& skip = {})
{
    QByteArray out;
    // Each text names its own origin: key 151 of group 1 holds "1:151". A text that lands in the
    // wrong list or at the wrong index is thus visible in the comparison.
    for (int g = 0; g < kLangGroupCount; ++g) {
        const LangGroup group = LangGroup(g);
        out += "[" + LanguageTexts::groupName(group).toUtf8() + "]\n";
        // The file is built from the reader's own key lists, so it cannot show that those lists
        // are right. listLengths() and keyIndexes() check them against literal numbers.
        for (int key : LanguageTexts::groupKeys(group)) {
            if (!skip.contains(key))
                out += QByteArray::number(key) + "=\"" + QByteArray::number(g) + ":" +
                       QByteArray::number(key) + "\"\n";
        }
    }
    return out;
}

// The build supplies the source path as a string literal, which is joined with the rest at compile
// time. The closing slash is needed because file names are appended directly.
const QString kSourceLanguageDir = QStringLiteral(VISTREL_SOURCE_DIR "/resources/Language/");

} // namespace

// Slots run in the order of declaration, and a slot with a _data partner runs once per row of it.
// The order matters for what is already in the shared folder.
class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void listLengths_data();
    void listLengths();
    void keyIndexes_data();
    void keyIndexes();
    void missingKeyKeepsPositions();
    void missingFileFallsBackToEnglish();
    void neitherFileGivesEmptyFullLists();
    void garbageFileGivesEmptyFullLists();
    void valueSyntax_data();
    void valueSyntax();
    void copiesAreIndependent();
    void systemLocaleChoosesFile_data();
    void systemLocaleChoosesFile();
    void languageCodes();
    void shippedEnglishFileIsComplete();
    void shippedLanguageIndexIsComplete();
    void shippedEnglishTextsSayWhatTheControlDoes_data();
    void shippedEnglishTextsSayWhatTheControlDoes();
    void installedLanguages();

private:
    // Created with the test object and deleted with it, so it outlives every slot.
    QTemporaryDir m_dir;
    // The slash belongs to the result, since the language functions append the file name to the
    // folder without adding one.
    QString folder() const { return m_dir.path() + "/"; }
};

void TestLanguage::listLengths_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("length");
    // One length per group in the order of LangGroup, 18 in all. A new group needs its entry at
    // the same position, and a new key raises its group's number.
    const int lengths[] = {5, 172, 129, 6, 11, 6, 17, 47, 129, 12, 20, 20, 16, 2, 23, 68, 9, 222};
    for (int g = 0; g < kLangGroupCount; ++g)
        QTest::newRow(qPrintable(LanguageTexts::groupName(LangGroup(g)))) << g << lengths[g];
}

void TestLanguage::listLengths()
{
    QFETCH(int, group);
    QFETCH(int, length);
    QCOMPARE(LanguageTexts::groupKeys(LangGroup(group)).size(), length);
    LanguageTexts texts;
    // This file does not exist. The lists must still have their full length, so that code indexing
    // them by position stays within bounds.
    texts.readFile(folder() + "none.lng");
    QCOMPARE(texts.list(LangGroup(group)).size(), length);
}

void TestLanguage::keyIndexes_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("index");
    // The config keys have gaps that take up no places: 303 has index 3 and 312 follows with 4.
    // From there they run on to 369 at 61 (57 steps for both), then 373 comes next at 62.
    QTest::newRow("config 303") << int(LangGroup::Config) << 303 << 3;
    QTest::newRow("config 312") << int(LangGroup::Config) << 312 << 4;
    QTest::newRow("config 318") << int(LangGroup::Config) << 318 << 10;
    QTest::newRow("config 369") << int(LangGroup::Config) << 369 << 61;
    QTest::newRow("config 373") << int(LangGroup::Config) << 373 << 62;
    QTest::newRow("config 439") << int(LangGroup::Config) << 439 << 128;
    // A number inside a gap is not a key of the group and gives -1, not the index of a neighbour.
    QTest::newRow("config 305 unread") << int(LangGroup::Config) << 305 << -1;
    // Four-digit keys stand right behind the three-digit key they extend: 806 is 6, 8061 is 7, and
    // 807 comes only at 10. The order is that of the key list, so sorting by number would break
    // the indexes.
    QTest::newRow("menu 806") << int(LangGroup::Menu) << 806 << 6;
    QTest::newRow("menu 8061") << int(LangGroup::Menu) << 8061 << 7;
    QTest::newRow("menu 807") << int(LangGroup::Menu) << 807 << 10;
    QTest::newRow("menu 8075") << int(LangGroup::Menu) << 8075 << 15;
    QTest::newRow("menu 810") << int(LangGroup::Menu) << 810 << 16;
    QTest::newRow("menu 840") << int(LangGroup::Menu) << 840 << 46;
    QTest::newRow("menu 808 unread") << int(LangGroup::Menu) << 808 << -1;
    QTest::newRow("messages 150") << int(LangGroup::Messages) << 150 << 50;
    QTest::newRow("env 9220") << int(LangGroup::Env) << 9220 << 220;
}

void TestLanguage::keyIndexes()
{
    QFETCH(int, group);
    QFETCH(int, key);
    QFETCH(int, index);
    QCOMPARE(LanguageTexts::indexOf(LangGroup(group), key), index);
}

void TestLanguage::missingKeyKeepsPositions()
{
    const QString path = folder() + "partial.lng";
    // Leaves out one message key and one config key. The skip set looks at the number alone,
    // whatever the group.
    writeFile(path, fullFile({150, 318}));
    LanguageTexts texts;
    QVERIFY(texts.readFile(path));
    QCOMPARE(texts.m_lang_messages.size(), 172);
    QCOMPARE(texts.m_lang_messages.at(50), QString());
    // Had the missing key 150 been dropped from the list, 151 would have slid from index 51 to 50,
    // and each later text would show in the wrong place.
    QCOMPARE(texts.m_lang_messages.at(51), QString("1:151"));
    // A key that is known but absent from the file gives the same empty text as one that is not
    // read at all, as 808 shows below.
    QCOMPARE(texts.text(LangGroup::Config, 318), QString());
    QCOMPARE(texts.text(LangGroup::Config, 373), QString("2:373"));
    QCOMPARE(texts.m_lang_config.at(62), QString("2:373"));
    QCOMPARE(texts.m_lang_menu.at(10), QString("7:807"));
    QCOMPARE(texts.text(LangGroup::NoteList, 508), QString("4:508"));
    QCOMPARE(texts.text(LangGroup::Menu, 808), QString()); // not read at all
}

void TestLanguage::missingFileFallsBackToEnglish()
{
    // Only English and Dutch are written. German stays without a file, which is what the fallback
    // needs.
    writeFile(folder() + "ENU.lng", "[Common]\n1=\"OK\"\n");
    writeFile(folder() + "NLD.lng", "[Common]\n1=\"Oké\"\n");

    QCOMPARE(LanguageTexts::languageFilePath(folder(), "DEU"), folder() + "ENU.lng");
    // An empty code takes the same way as a code without a file.
    QCOMPARE(LanguageTexts::languageFilePath(folder(), ""), folder() + "ENU.lng");

    LanguageTexts german;
    int number = 5;
    // The return value is the file really read, ENU.lng, while m_strLoadLanguage keeps the code
    // that was asked for, DEU. Number 5 stands for German here.
    QCOMPARE(german.loadLanguage(number, folder()), folder() + "ENU.lng");
    QCOMPARE(german.m_strLoadLanguage, QString("DEU"));
    QCOMPARE(german.m_lang_common.at(0), QString("OK"));

    LanguageTexts dutch;
    // With a file present there is no fallback. The accent also shows that the text is decoded as
    // UTF-8.
    number = 25;
    dutch.loadLanguage(number, folder());
    QCOMPARE(dutch.m_lang_common.at(0), QString::fromUtf8("Oké"));
}

void TestLanguage::neitherFileGivesEmptyFullLists()
{
    // A folder of its own is needed, because the shared one already holds ENU.lng and the English
    // fallback would succeed there.
    QTemporaryDir empty;
    LanguageTexts texts;
    int number = 2;
    texts.loadLanguage(number, empty.path() + "/");
    QCOMPARE(texts.m_lang_env.size(), 222);
    QCOMPARE(texts.m_lang_login.size(), 68);
    QVERIFY(texts.m_lang_env.at(96).isEmpty());
}

void TestLanguage::garbageFileGivesEmptyFullLists()
{
    const QString path = folder() + "garbage.lng";
    // 7919 is odd, so the products modulo 256 run through all 256 byte values, 16 times over in
    // 4096 steps. The junk therefore includes zero bytes, line ends, quotes and brackets.
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919) % 256));
    // The leading line end closes the junk. Then come an unclosed section, a line without a key
    // and an unclosed quote, and none of them may swallow the valid section after them.
    junk += "\n[Common\n=\n1\"unterminated\n[Messages]\n150=\"kept\"\n";
    writeFile(path, junk);
    LanguageTexts texts;
    texts.readFile(path);
    for (int g = 0; g < kLangGroupCount; ++g)
        QCOMPARE(texts.list(LangGroup(g)).size(), LanguageTexts::groupKeys(LangGroup(g)).size());
    QCOMPARE(texts.text(LangGroup::Messages, 150), QString("kept"));
}

void TestLanguage::valueSyntax_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");
    // A plain INI reader such as QSettings would split this value into a list at the comma. Here
    // the sentence must stay whole.
    QTest::newRow("unquoted comma") << QByteArray("Save the note, then close?")
                                    << "Save the note, then close?";
    // A semicolon inside quotes is text. In the next row, without quotes, it starts a comment, and
    // the blank before it is dropped too.
    QTest::newRow("quoted") << QByteArray("\"Quoted, with ; semicolon\"") << "Quoted, with ; semicolon";
    QTest::newRow("comment") << QByteArray("Plain ; a comment") << "Plain";
    // Blanks outside the quotes are removed and those inside are kept, so quoting is the way to
    // keep a padded text.
    QTest::newRow("blanks kept in quotes") << QByteArray("  \" padded \"  ") << " padded ";
    // In the file this reads "line\nbreak \"q\" \\" with single backslashes; the rest are C++
    // escapes. The reader turns them into a line break, quotes and one backslash.
    QTest::newRow("escapes") << QByteArray("\"line\\nbreak \\\"q\\\" \\\\\"") << "line\nbreak \"q\" \\";
    // Hex escapes may have two or four digits: \x41 becomes A and \x00e9 a single é.
    QTest::newRow("hex escape") << QByteArray("\"\\x41\\x00e9\"") << QString::fromUtf8("A\u00e9");
    QTest::newRow("crlf") << QByteArray("\"Windows line\"\r") << "Windows line";
    // The same characters as raw bytes: ea b8 80 is one character, U+AE00, and c3 a9 is é.
    QTest::newRow("utf-8") << QByteArray("\"\xea\xb8\x80 caf\xc3\xa9\"")
                           << QString::fromUtf8("\uae00 caf\u00e9");
    QTest::newRow("empty") << QByteArray("") << "";
}

void TestLanguage::valueSyntax()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    const QString path = folder() + "syntax.lng";
    // The file starts with a UTF-8 byte order mark. Unless the reader skips it, the first section
    // line does not begin with its bracket and the group is lost.
    writeFile(path, "\xEF\xBB\xBF[Messages]\n100=" + line + "\n101=\"next\"\n");
    LanguageTexts texts;
    texts.readFile(path);
    QCOMPARE(texts.text(LangGroup::Messages, 100), text);
    // The key after the tested one shows that no form of value, such as an empty one or one ending
    // in a carriage return, runs over into the next line.
    QCOMPARE(texts.text(LangGroup::Messages, 101), QString("next"));
}

void TestLanguage::copiesAreIndependent()
{
    const QString path = folder() + "copy.lng";
    writeFile(path, fullFile());
    LanguageTexts original;
    original.readFile(path);
    LanguageTexts copy = original;
    // Reading an absent file empties the copy. The original must keep its texts, so the two share
    // no list.
    copy.readFile(folder() + "none.lng");
    QCOMPARE(copy.text(LangGroup::Common, 1), QString());
    QCOMPARE(original.text(LangGroup::Common, 1), QString("0:1"));
    // list() has to refer to the object's own member after copying too. A table of pointers copied
    // along with the object would still lead to the original's lists.
    QCOMPARE(&copy.list(LangGroup::Env), &copy.m_lang_env);
}

void TestLanguage::systemLocaleChoosesFile_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("number");
    QTest::newRow("german") << "de_DE"
                            << "DEU" << 5;
    QTest::newRow("brazilian") << "pt_BR"
                               << "PTB" << 6;
    // Chinese is split by territory: CN and SG use the simplified file CHS, TW the traditional
    // CHT.
    QTest::newRow("mainland chinese") << "zh_CN"
                                      << "CHS" << 3;
    QTest::newRow("singapore chinese") << "zh_SG"
                                       << "CHS" << 3;
    QTest::newRow("taiwan chinese") << "zh_TW"
                                    << "CHT" << 4;
    // This locale leaves the code empty while the number is 1, unlike an unlisted language, which
    // gets ENU with the same number.
    QTest::newRow("macau chinese") << "zh_MO"
                                   << "" << 1;
    QTest::newRow("norwegian") << "nb_NO"
                               << "NON" << 19;
    QTest::newRow("unlisted") << "sw_KE"
                              << "ENU" << 1;
}

void TestLanguage::systemLocaleChoosesFile()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QFETCH(int, number);
    // A QLocale built without arguments is the current default, kept here to be set back later.
    const QLocale saved;
    QLocale::setDefault(QLocale(locale));
    LanguageTexts texts;
    // With -1 no language is chosen yet. loadLanguage() then goes by the locale and writes the
    // number it found back into the variable, which is why it must be an lvalue.
    int language = -1;
    texts.loadLanguage(language, folder());
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the changed locale to later slots.
    QLocale::setDefault(saved);
    QCOMPARE(texts.m_strLoadLanguage, code);
    QCOMPARE(language, number);
}

void TestLanguage::languageCodes()
{
    QCOMPARE(iUtil::GetLanguageType(0), QString("KOR"));
    QCOMPARE(iUtil::GetLanguageType(1), QString("ENU"));
    QCOMPARE(iUtil::GetLanguageType(25), QString("NLD"));
    // The numbers run from 0 to 25, and one beyond them gives English.
    QCOMPARE(iUtil::GetLanguageType(26), QString("ENU"));
    QCOMPARE(iUtil::GetLocaleName(0), QString("ko_KR"));
    QCOMPARE(iUtil::GetLocaleName(2), QString("ja_JP"));
    // Locale names are not given for each language: 5 is DEU as a file code, yet its locale name
    // is en_US.
    QCOMPARE(iUtil::GetLocaleName(5), QString("en_US"));

    // The second argument is the number to keep when the code is unknown. ENG is found and gives
    // 1, while ENU is not a panel code and returns the 7 passed in.
    QCOMPARE(LanguageTexts::languageNumberForPanelCode("ENG", 7), 1);
    QCOMPARE(LanguageTexts::languageNumberForPanelCode("HEB", 7), 24);
    QCOMPARE(LanguageTexts::languageNumberForPanelCode("ENU", 7), 7); // the file code is not a panel code
    QCOMPARE(LanguageTexts::languageNumberForPanelCode("NLD", 3), 3);
    // The two mappings joined: panel code ENG leads to number 1 and from there to the file code
    // ENU.
    QCOMPARE(iUtil::GetLanguageType(LanguageTexts::languageNumberForPanelCode("ENG", 0)), QString("ENU"));
}

void TestLanguage::shippedEnglishFileIsComplete()
{
    const QString path = kSourceLanguageDir + "ENU.lng";
    // Read with QSettings and not only with the program's own reader, because QSettings is
    // stricter about quoting: an unquoted comma makes it return a list.
    QSettings raw(path, QSettings::IniFormat);
    // The codec must be set before the first value is read, or the texts would be decoded without
    // it.
    raw.setIniCodec("UTF-8");
    QCOMPARE(raw.status(), QSettings::NoError);
    // Gathers the gaps of all groups, so that one failed run names every missing key.
    QStringList missing;
    for (int g = 0; g < kLangGroupCount; ++g) {
        const LangGroup group = LangGroup(g);
        raw.beginGroup(LanguageTexts::groupName(group));
        for (int key : LanguageTexts::groupKeys(group)) {
            const QVariant v = raw.value(QString::number(key));
            // Every text is quoted in the file, so none may come back as a list.
            if (v.type() != QVariant::String || v.toString().isEmpty())
                missing << LanguageTexts::groupName(group) + " " + QString::number(key);
        }
        raw.endGroup();
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));

    LanguageTexts texts;
    QVERIFY(texts.readFile(path));
    for (int g = 0; g < kLangGroupCount; ++g) {
        // The second pass uses the program's own reader, which must find a text for each key as
        // well.
        for (const QString& text : texts.list(LangGroup(g)))
            QVERIFY(!text.isEmpty());
    }
    // The placeholder has to come through unchanged, as a name can be filled in only where %1
    // stands.
    QCOMPARE(texts.text(LangGroup::Login, 2433), QString("Welcome, %1"));
}

void TestLanguage::shippedLanguageIndexIsComplete()
{
    QSettings index(kSourceLanguageDir + "LangIndex.lng", QSettings::IniFormat);
    index.setIniCodec("UTF-8");
    index.beginGroup("Language");
    // The index file counts from 1: its key 2 is English, while English has number 1 in
    // GetLanguageType().
    for (int key = 1; key <= 25; ++key)
        QVERIFY2(!index.value(QString::number(key)).toString().isEmpty(), qPrintable(QString::number(key)));
    QCOMPARE(index.value("2").toString(), QString("English"));
}

void TestLanguage::shippedEnglishTextsSayWhatTheControlDoes_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("key");
    // A phrase that must occur somewhere in the text, in upper or lower case. The wording around
    // it may change freely, and a text moved to the wrong key is noticed.
    QTest::addColumn<QString>("words");
    const int login = int(LangGroup::Login), messages = int(LangGroup::Messages);
    QTest::newRow("stay logged in box") << login << 2409 << "stay logged in";
    QTest::newRow("find-password link") << login << 2410 << "password";
    QTest::newRow("terms box") << login << 2422 << "agree";
    QTest::newRow("agree to all") << login << 2462 << "all";
    QTest::newRow("marketing box") << login << 2463 << "news";
    QTest::newRow("phone hint") << login << 2406 << "phone";
    QTest::newRow("social caption") << login << 2408 << "log in with";
    QTest::newRow("confirmation popup title") << login << 2440 << "confirm";
    QTest::newRow("confirmation popup line") << login << 2445 << "not been confirmed";
    QTest::newRow("reset popup line") << login << 2447 << "e-mail address";
    QTest::newRow("no service") << login << 2411 << "cannot be reached";
    QTest::newRow("without an account") << login << 2412 << "without an account";
    QTest::newRow("countdown skip") << messages << 210 << "skip";
    QTest::newRow("countdown cancel") << messages << 211 << "cancel";
    // The project-opening setting chooses the page an opened project shows.
    const int env = int(LangGroup::Env);
    QTest::newRow("project opening title") << env << 9125 << "page";
    QTest::newRow("project opening: saved page") << env << 9126 << "page it was saved on";
    QTest::newRow("project opening: first page") << env << 9127 << "first page";
}

void TestLanguage::shippedEnglishTextsSayWhatTheControlDoes()
{
    QFETCH(int, group);
    QFETCH(int, key);
    QFETCH(QString, words);
    LanguageTexts texts;
    QVERIFY(texts.readFile(kSourceLanguageDir + "ENU.lng"));
    const QString text = texts.text(LangGroup(group), key);
    // On failure the whole text is printed, which shows at once whether it was reworded or belongs
    // to another key.
    QVERIFY2(text.contains(words, Qt::CaseInsensitive), qPrintable(text));
}

void TestLanguage::installedLanguages()
{
    // A fresh folder with exactly two files, since the shared one holds whatever earlier slots
    // wrote.
    QTemporaryDir two;
    const QString dir = two.path() + "/";
    writeFile(dir + "ENU.lng", "[Common]\n1=\"OK\"\n");
    writeFile(dir + "DEU.lng", "[Common]\n1=\"OK\"\n");
    QVERIFY(LanguageTexts::isInstalled(1, dir));
    QVERIFY(LanguageTexts::isInstalled(5, dir));  // DEU
    QVERIFY(!LanguageTexts::isInstalled(0, dir)); // no KOR file: not the English fallback
    QVERIFY(!LanguageTexts::isInstalled(-1, dir));
    // Out-of-range numbers need their own check before they are turned into a code:
    // GetLanguageType(26) gives ENU, and ENU.lng is in this folder, so the file test alone would
    // say yes.
    QVERIFY(!LanguageTexts::isInstalled(26, dir));
}

// Creates an application object without a GUI, so the tests run without a display. Widgets and
// pixmaps cannot be used in this program.
QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
