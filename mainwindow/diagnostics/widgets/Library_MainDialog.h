#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QProcess;

// Developer sample: packs a project folder into a project archive and lists
// the archives of a sample folder with their thumbnails.
class Library_MainDialog : public QDialog
{
    Q_OBJECT

public:
    struct Item {
        int reserved = 0;
        int index = 0;
        QLabel* image = nullptr;
        QLabel* play = nullptr;
        QLabel* page = nullptr;
        QLabel* name = nullptr;
        QStringList header;
    };

    explicit Library_MainDialog(QWidget* parent = nullptr);

    void SetSampleFolder(const QString& folder) { m_sampleFolder = folder; }
    QString SampleFolder() const { return m_sampleFolder; }
    const QList<Item>& Items() const { return m_items; }
    // The running pack process, if any.
    QProcess* PackProcess() const { return m_Process; }

public slots:
    void BtnZip();
    void BtnOutput();
    void BtnSetValue();

private:
    void clearItems();

    QString m_sampleFolder;
    QList<Item> m_items;
    QProcess* m_Process = nullptr;
};
