// The save of a stopped recording and what follows it: merging the pieces,
// placing the video with its cue file or handing the media on for packing,
// then the finished dialog or the action chosen for an automatic stop.

#include "mainwindow/Note_MainDialog.h"

#include "core/util/iUtil.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "platform/kestrum/KestrumEngine.h"
#include "recording/control/RecordFlow.h"
#include "recording/control/SavedFiles.h"
#include "recording/controls/SelectDlg.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTextStream>
#include <QThread>
#include <QUrl>

namespace
{
// Stream-copy merges are quick; two minutes is far beyond any recording's.
constexpr int kMergePolls = 2400;
} // namespace

void Note_MainDialog::RunOnGuiThread(const std::function<void()>& step)
{
    if (QThread::currentThread() == thread()) {
        step();
        return;
    }
    // While the window goes away nothing of it is touched any more.
    if (!m_bAppRunning)
        return;
    QMetaObject::invokeMethod(this, step, Qt::BlockingQueuedConnection);
}

void Note_MainDialog::SaveRecData()
{
    const int type = m_nRecType;
    const int pauses = m_nPauseCount;
    const QString ext = recflow::extensionFor(type, config_info.RecExtesion);
    const QString work = m_temp_folder;
    const QString saving = text(LangGroup::Messages, 181);
    bool ok = m_bRecSaveOk;
    QString why = m_strRecSaveError;

    QRect area = geometry();
    if (m_bWindowModeActive)
        if (QScreen* s = QGuiApplication::screens().value(config_info.Select_monitor, nullptr))
            area = s->geometry();
    qDebug() << "rtTemp =" << area;
    RunOnGuiThread([this, saving, area] { OptProgressWidget(saving, area, 2); });
    emit Signal_ProgressWidgetStatus(saving, 0, 1);
    qDebug() << "m_nPauseCount" << pauses << " | m_nRecType : " << type;

    QString media = QStringLiteral("%1%2.%3").arg(work, m_rec_file, ext);
    if (pauses >= 1) {
        QFile::remove(work + QStringLiteral("mergereport.log"));
        QThread::msleep(50);
        bool merged = false;
        if (m_recEngine) {
            m_recEngine->MergeRecording(pauses);
            for (int n = 1; n <= kMergePolls && !merged; ++n) {
                const QString report =
                    m_recEngine->ReadLineMergeDataKeyword(QStringLiteral("global headers:"));
                QThread::msleep(50);
                const int p = qMin(n / 2, 99);
                emit Signal_ProgressWidgetStatus(QStringLiteral("%3 (%1/%2)").arg(p).arg(100).arg(saving), p,
                                                 100);
                merged = report.contains(QLatin1String("global headers:"));
            }
        }
        if (merged) {
            emit Signal_ProgressWidgetStatus(QStringLiteral("%3 (%1/%2)").arg(100).arg(100).arg(saving), 100,
                                             100);
            media = QStringLiteral("%1%2_merge.%3").arg(work, m_rec_file, ext);
        } else {
            qWarning() << "SaveRecData | the merge did not finish; the pieces stay";
            ok = false;
            why = QStringLiteral("the pieces could not be joined; they stay in %1").arg(work);
        }
    }

    if ((type == 0 || type == 1) && m_recEngine) {
        QThread::msleep(100);
        const QString duration = m_recEngine->GetDurationTime(work.chopped(1));
        QThread::msleep(100);
        qDebug() << "SaveRecData | duration time:" << duration;
        const recflow::PauseShift d = recflow::pauseShift(duration);
        qDebug() << "SaveRecData | strLduration.size()" << d.parts;
        if (!d.valid) {
            qWarning() << "SaveRecData | duration unreadable, shift 0";
        } else {
            const int program = m_nRecEndTime - recPauseTime;
            const int add = int(d.engineMs) - program;
            qDebug() << "ffmpeg duration = " << int(d.engineMs) << "quenda5 duration = " << program
                     << "Addmsec = " << add;
            if (m_nPauseCount >= 0)
                ShiftEventTimes(add + (m_bAbnormalStop ? 350 : 100));
        }
        recPauseTime = 0;
    }

    RunOnGuiThread([this] {
        SelectListClear();
        m_nRecSnapshotNote = m_note_idx;
        m_dRecSnapshotScale = m_scale;
        if (WindowModeFloatingWidgetNew)
            WindowModeFloatingWidgetNew->ShowRecTime(false);
    });
    isRec = false;
    isRecSound = false;
    m_bAbnormalStop = false;

    QStringList kept;
    if (type == 0 || type == 1) {
        if (ok)
            PackRecordedContents(media);
    } else if (type == 2 || type == 3) {
        isRecScreen = false;
        QDir().mkpath(config_info.Path);
        const QString name = QStringLiteral("Vistrel_%1").arg(GetDateTimeString());
        const QString dotExt = QLatin1Char('.') + ext;
        QString target;
        if (!m_qdc_SaveAs_PathName.isEmpty()) {
            qDebug() << "1. temp_path:" << work << "2. m_rec_file:" << m_rec_file
                     << "3. m_qdc_SaveAs_PathName:" << m_qdc_SaveAs_PathName;
            iUtil::FindFile_Wait(work, QFileInfo(media).fileName(), 50, 100);
            target = m_qdc_SaveAs_PathName;
        } else {
            target = savedfiles::uniquePath(config_info.Path, name, dotExt);
        }
        QString placeWhy;
        if (ok && savedfiles::placeFile(media, target, &placeWhy)) {
            m_strMp4_fullpath = target;
            m_strMp4_filename = QFileInfo(target).fileName();
            m_strMp4_filepath = QFileInfo(target).absolutePath();
        } else {
            if (ok) {
                ok = false;
                why = placeWhy;
            }
            kept.append(media);
            m_strMp4_fullpath.clear();
            m_strMp4_filename.clear();
            m_strMp4_filepath.clear();
        }
        m_qdc_SaveAs_PathName.clear();
        m_qdc_SaveAs_Folder.clear();
        m_qdc_SaveAs_FileName.clear();

        if (!m_cueMarkList.isEmpty()) {
            if (m_cueMarkList.last().second == QLatin1String("S"))
                m_cueMarkList.append(
                    {double(m_nRecEndTime +
                            savedfiles::cueEndLag(config_info.rec_pcsound,
                                                  qint64(m_rtScreenArea.width()) * m_rtScreenArea.height())),
                     QStringLiteral("E")});
            // The cue file is named after the video when the video has its own name.
            const QString cueBase = m_strMp4_fullpath.isEmpty()
                                        ? QDir(config_info.Path).filePath(name)
                                        : QFileInfo(m_strMp4_fullpath).path() + QLatin1Char('/') +
                                              QFileInfo(m_strMp4_fullpath).completeBaseName();
            QFile cue(cueBase + QStringLiteral(".cue"));
            if (cue.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
                QTextStream(&cue) << savedfiles::cueText(m_cueMarkList);
            } else {
                qWarning() << "SaveRecData | cannot write" << cue.fileName();
            }
            m_cueMarkList.clear();
        }
    }

    // The pieces go only when the recording they make up is safe elsewhere.
    if (pauses >= 1 && ok)
        for (const QString& piece : savedfiles::pieceNames(m_rec_file, pauses, ext)) {
            qDebug() << "SaveRecData | remove piece" << piece;
            QFile::remove(work + piece);
        }
    m_bRecSaveOk = ok;
    m_strRecSaveError = why;
    m_nPauseCount = 0;
    qDebug() << "SaveRecData End";
}

void Note_MainDialog::ThreadRecordSaveFinished()
{
    const int type = m_nRecType;
    if (type == 0 || type == 1) {
        emit Signal_ProgressWidgetValue(100);
        QThread::msleep(200);
    }
    qDebug() << "save complete";
    if (BgWidget2) {
        BgWidget2->hide();
        BgWidget2->setEnabled(true);
    }
    setEnabled(true);
    if (ProgressWidget2)
        ProgressWidget2->hide();
    if (m_nRecSnapshotNote == m_note_idx && m_dRecSnapshotScale != m_scale)
        ZoomByScale(float(m_dRecSnapshotScale), true, 0, 0, true);
    repaint();
    ChangeNaviPosition();

    const bool autoStopped = m_bAutoStopped;
    m_bAutoStopped = false;
    if (!m_bAppRunning) {
        PdfPreloadStart();
        return;
    }

    if (!m_bRecSaveOk) {
        // Never a finished dialog for a recording that was not saved.
        QMessageBox::warning(this, QStringLiteral("Recording"),
                             QStringLiteral("The recording could not be saved: %1").arg(m_strRecSaveError),
                             QMessageBox::Ok);
        PdfPreloadStart();
        return;
    }

    QString path, folder, file;
    double ratio = dpiRatio;
    QScreen* monitor = QGuiApplication::screens().value(config_info.ScreenRecordMonitor, nullptr);
    if (type == 2 || type == 3) {
        qDebug() << "config_info.ASNextAction :" << config_info.ASNextAction;
        if (config_info.AutoStop == 2 && autoStopped) {
            switch (config_info.ASNextAction) {
            case 1:
                m_bAutoExit = true;
                close();
                return;
            case 2: {
                const bool started = m_runDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
                qDebug() << "QProcess::startDetached shutdown| res : " << started;
                m_bAutoExit = true;
                close();
                return;
            }
            case 3: {
                const bool started = m_runDetached(QStringLiteral("systemctl"), {QStringLiteral("suspend")});
                qDebug() << "QProcess::startDetached Sleep Hibernate| res : " << started;
                return;
            }
            default:
                break;
            }
        }
        if (monitor)
            ratio = monitor->logicalDotsPerInch() / 96.0;
        path = m_strMp4_fullpath;
        folder = m_strMp4_filepath;
        file = m_strMp4_filename;
    } else if (type == 0 || type == 1) {
        path = m_strQDC_fullpath;
        folder = m_strQDC_filepath;
        file = m_strQDC_filename;
    }
    if (path.isEmpty()) {
        PdfPreloadStart();
        return;
    }

    SelectDlg dlg(this);
    m_pSelectDlg = &dlg;
    dlg.InitWidget(ratio, &m_lang_messages, 0);
    if (type == 3 && monitor) {
        const QRect s = monitor->geometry();
        dlg.move(s.x() + s.width() / 2 - dlg.width() / 2, s.y() + s.height() / 2 - dlg.height() / 2);
    }
    const int result = dlg.exec();
    m_pSelectDlg = nullptr;
    qDebug() << "ThreadRecordSaveFinished | nRes : " << result
             << " | dlg.m_return_type :" << dlg.m_return_type;
    switch (dlg.m_return_type) {
    case SelectDlg::Folder:
    case SelectDlg::Upload:
        iUtil::FindFile_Wait(folder, file, 50, 300);
        iUtil::ShowSelectedFileInExplorer(folder, file);
        qDebug() << "filepath : " << folder << "filename : " << file;
        break;
    case SelectDlg::Play:
        iUtil::FindFile_Wait(folder, file, 50, 300);
        qDebug() << "open" << QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        if (m_bWindowModeActive && WindowModeFloatingWidgetNew && (type == 2 || type == 3))
            WindowModeFloatingWidgetNew->OptMouse();
        break;
    default:
        break;
    }
    PdfPreloadStart();
}
