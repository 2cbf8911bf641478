#pragma once

// An office document's conversion to PDF for the import, without the window:
// the converter, the task that converts on a worker, the page count and the
// PDF it publishes, and the progress the window shows meanwhile.

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class DocConverter;

struct ConversionState {
    QString m_sConvertType; // "DOCX", "HWP", ...
    // The PDF or "error"; written by the conversion task before it sets
    // done, read only after that.
    QString m_sConvertPdfPath;
};

class ConversionController : public QObject
{
    Q_OBJECT

public:
    ConversionController();
    ~ConversionController() override;

    const ConversionState& state() const { return m_state; }
    // Null until start-up made it; the file dialog's filter and the tests use it.
    DocConverter* converter() const { return m_converter.get(); }
    void setConverter(std::shared_ptr<DocConverter> converter);
    bool running() const { return m_task.isRunning(); }
    int pageCount() const { return m_nConvertPageCount.load(); }
    bool done() const { return m_bConvertDone.load(); }
    // The task's end, followed by the window's tasks.
    QFutureWatcher<void>& task() { return m_task; }

    // Converts `path` of kind `kind` on a worker; false without a converter
    // or while one runs. `spareFolder` takes the PDF when the source's folder
    // cannot.
    bool start(const QString& path, const QString& kind, const QString& spareFolder);
    // The conversion itself, as the worker runs it.
    void convert(const QString& path, const QString& kind, const QString& spareFolder);
    // Tells what to show until the conversion is done: "Opening" with a
    // turning step while the pages are not known (total 0), then the step of
    // the converted pages.
    void followProgress(const std::function<void(const QString& status, int step, int total)>& tell) const;
    // Waits for the task and hands over its PDF ("error" when there is none,
    // empty when none was made); the conversion is reset for the next one.
    QString takeResult();

    // The warning of a failed conversion: its title and message key.
    struct Failure {
        QString title;
        int key = 0;
    };
    static Failure failure(const QString& kind);

signals:
    // A conversion started or its result was taken.
    void runChanged();
    // The worker counted the document's pages.
    void pagesCounted();
    // The worker published the PDF.
    void resultChanged();

private:
    ConversionState m_state;
    std::shared_ptr<DocConverter> m_converter;
    std::atomic<int> m_nConvertPageCount{0};
    std::atomic<bool> m_bConvertDone{false};
    QFutureWatcher<void> m_task;
};
