/*
 * Declares the language panel, whose buttons act as one exclusive choice kept by code rather than
 * by a button group. InitWidget has to run first, as it fills the button list that BtnLangCheck
 * and the slots work on.
 */
#pragma once

#include <QList>
#include <QString>
#include <QVector>
#include <QWidget>

class QPushButton;

namespace Ui
{
class Note_LanguageWidget;
}

// The choice of the interface language: one button per language, captioned
// in its own words; the stored language is shown checked.
class Note_LanguageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_LanguageWidget(QWidget* parent = nullptr);
    ~Note_LanguageWidget() override;

    void InitWidget(double dpiRatio, const QString& languageFolder, const QVector<QString>& menu,
                    const QString& fontFamily, int unused, int fontSize);
    // Checks this language's button and unchecks the others, without emitting Signal_SetLanguage.
    void BtnLangCheck(int index);

    Ui::Note_LanguageWidget* form() const { return ui; }
    // Ordered by language index and holding the hidden buttons too; empty until InitWidget.
    const QList<QPushButton*>& buttons() const { return m_buttons; }

public slots:
    void OptKOR();
    void OptENG();
    void OptJPN();
    void OptCHS();
    void OptCHT();
    void OptDEU();
    void OptPTB();
    void OptFRA();
    void OptITA();
    void OptIND();
    void OptPLK();
    void OptRUS();
    void OptROM();
    void OptDAN();
    void OptESN();
    void OptBGR();
    void OptLTH();
    void OptCSY();
    void OptFIN();
    void OptNON();
    void OptSVE();
    void OptFAR();
    void OptARA();
    void OptVIT();
    void OptHEB();
    void OptLanguage(QPushButton* button, int LangIdx, QString strLanguage);
    void BtnMenuClose();

signals:
    // Carries the three-letter code; a click on the language already checked does not emit it.
    void Signal_SetLanguage(QString code);
    void Signal_Menu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Choose(int index);
    void LayOutFrame();

    Ui::Note_LanguageWidget* ui;
    int m_titleFontSize = 16;
    int m_fontSize = 13;
    int m_smallFontSize = 10;
    // In pixels; a smaller value is raised to 2 when the event filter lays out anew.
    double m_scrollBarWidth = 3.0;
    QList<QPushButton*> m_buttons;
    double m_dpiRatio = 1.0;
};
