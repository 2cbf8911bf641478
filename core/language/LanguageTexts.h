#pragma once

#include <QString>
#include <QVector>

// Groups of a language file, in the order they are read.
enum class LangGroup {
    Common,
    Messages,
    Config,
    Clipart,
    NoteList,
    Print,
    SaveNote,
    Menu,
    Hint,
    Spot,
    Popup,
    Import,
    SelRecType,
    ShowImportMsg,
    Upload,
    Login,
    TrayIcon,
    Env,
};
constexpr int kLangGroupCount = int(LangGroup::Env) + 1;

// The texts of one language file: one list per group, one entry per key the
// program reads, in reading order. A key missing from the file leaves an empty
// entry in its place, so every list always has its full length and a text is
// always found at the same index.
class LanguageTexts
{
public:
    // Code of the loaded language ("ENU", "DEU"...); may be empty (see load).
    QString m_strLoadLanguage;

    QVector<QString> m_lang_common;
    QVector<QString> m_lang_messages;
    QVector<QString> m_lang_config;
    QVector<QString> m_lang_clipart;
    QVector<QString> m_lang_notelist;
    QVector<QString> m_lang_print;
    QVector<QString> m_lang_savenote;
    QVector<QString> m_lang_menu;
    QVector<QString> m_lang_hint;
    QVector<QString> m_lang_spot;
    QVector<QString> m_lang_popup;
    QVector<QString> m_lang_import;
    QVector<QString> m_lang_selrectype;
    QVector<QString> m_lang_showimportmsg;
    QVector<QString> m_lang_upload;
    QVector<QString> m_lang_login;
    QVector<QString> m_lang_trayicon;
    QVector<QString> m_lang_env;

    // Name of the group in the file ("Note List").
    static QString groupName(LangGroup group);
    // The keys read from the group, in reading order.
    static const QVector<int>& groupKeys(LangGroup group);
    // Index of a key in its group's list, -1 for a key the program does not read.
    static int indexOf(LangGroup group, int key);

    QVector<QString>& list(LangGroup group);
    const QVector<QString>& list(LangGroup group) const;
    // Text of one key; empty for a missing or unread key.
    QString text(LangGroup group, int key) const;

    // Language folder: "Language" beside the program, else the installed data
    // folder; always ends with "/".
    static QString languageFolder();
    // The file of a language code in the folder, or "ENU.lng" there when that
    // file does not exist.
    static QString languageFilePath(const QString& folder, const QString& code);
    // True when the folder holds the file of that language number itself,
    // not only the English file that would stand in for it.
    static bool isInstalled(int languageNumber, const QString& folder = languageFolder());

    // Chooses the file for the language number of the settings and reads it.
    // A negative number follows the system locale and is replaced by the number
    // found. Returns the path that was read.
    QString loadLanguage(int& languageNumber, const QString& folder = languageFolder());

    // Language number of a code chosen on the language panel ("KOR" 0,
    // "ENG" 1 ... "HEB" 24); any other code keeps the current number.
    static int languageNumberForPanelCode(const QString& code, int current);

    // Reads every group from one file. Missing keys give empty texts; the lists
    // are rebuilt at full length whatever the file holds. Returns false when
    // the file could not be read as a whole (missing or malformed).
    bool readFile(const QString& path);

private:
    using TextList = QVector<QString> LanguageTexts::*;
    static const TextList kLists[kLangGroupCount];
};
