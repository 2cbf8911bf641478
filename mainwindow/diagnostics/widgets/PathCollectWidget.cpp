/*
 * Collects pen paths labelled by hand. ShowWithData copies one path into the members and runs the
 * dialog modally; a label button turns that copy into a text record, appends it to m_records,
 * saves the whole list if auto-save is on, and hides the dialog, which ends the modal loop.
 * Records add up over the widget's life, so each save hands over the earlier ones as well.
 */
#include "mainwindow/diagnostics/widgets/PathCollectWidget.h"

#include "core/diagnostics/SampleTools.h"
#include "core/log/Log.h"

#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>

PathCollectWidget::PathCollectWidget(QWidget* parent)
    : QDialog(parent), m_filePath(QDir(vlog::workFolderPath()).filePath(QStringLiteral("path_collect.txt")))
{
    auto* row = new QHBoxLayout(this);
    auto make = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        row->addWidget(b);
        return b;
    };
    btn1 = make(QStringLiteral("btn1"), QStringLiteral("PREV [0]"));
    btn2 = make(QStringLiteral("btn2"), QStringLiteral("NEXT [0]"));
    btn3 = make(QStringLiteral("btn3"), QStringLiteral("DELETE [0]"));
    btn4 = make(QStringLiteral("btn4"), QStringLiteral("NONE [0]"));
    btn_cancel = make(QStringLiteral("btn_cancel"), QStringLiteral("Cancel"));
    btn_test = make(QStringLiteral("btn_test"), QStringLiteral("Test"));
    connect(btn1, &QPushButton::clicked, this, &PathCollectWidget::slot_btn1_click);
    connect(btn2, &QPushButton::clicked, this, &PathCollectWidget::slot_btn2_click);
    connect(btn3, &QPushButton::clicked, this, &PathCollectWidget::slot_btn3_click);
    connect(btn4, &QPushButton::clicked, this, &PathCollectWidget::slot_btn4_click);
    connect(btn_cancel, &QPushButton::clicked, this, &PathCollectWidget::slot_btn_cancel_click);
    connect(btn_test, &QPushButton::clicked, this, &PathCollectWidget::slot_btn_test_click);
}

void PathCollectWidget::ShowWithData(int view_w, int view_h, int pen_thick, const QPainterPath& path)
{
    qDebug().noquote()
        << QStringLiteral(
               "call ShowWithData | path element count:%1 | pen_thick:%2 | view_w:%3 |  view_h: %4")
               .arg(path.elementCount())
               .arg(pen_thick)
               .arg(view_w)
               .arg(view_h);
    m_viewW = view_w;
    m_viewH = view_h;
    m_penThick = pen_thick;
    // The bounding box follows the drawn curve, while the points below include control points,
    // which may lie outside it.
    m_rect = path.boundingRect();
    m_points.clear();
    m_points.reserve(path.elementCount());
    // Each element becomes a plain point and its type is dropped: a moveTo followed by one cubicTo
    // gives four points, the start, two control points and the end. An empty path gives an empty
    // list, and the dialog still opens.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        m_points.append(QPointF(e.x, e.y));
    }
    refreshCaptions();
    exec();
}

void PathCollectWidget::refreshCaptions()
{
    // Recounted from the records rather than kept up by addRecord, so a new record shows in the
    // captions at the next ShowWithData.
    const std::array<int, 4> c = SampleTools::countLabels(m_records);
    m_countPrev = c[0];
    m_countNext = c[1];
    m_countDelete = c[2];
    m_countNone = c[3];
    btn1->setText(QStringLiteral("PREV [%1]").arg(m_countPrev));
    btn2->setText(QStringLiteral("NEXT [%1]").arg(m_countNext));
    btn3->setText(QStringLiteral("DELETE [%1]").arg(m_countDelete));
    btn4->setText(QStringLiteral("NONE [%1]").arg(m_countNone));
}

// label is an index into SampleTools::kPathLabels; the four label slots pass 0 to 3. With
// auto-save off the record stays in memory until SaveToFile is called. Saving comes before hide(),
// so an error box appears while the dialog is still open.
void PathCollectWidget::addRecord(int label)
{
    m_records << SampleTools::pathRecord(QLatin1String(SampleTools::kPathLabels[label]), m_viewW, m_viewH,
                                         m_rect, m_penThick, m_points);
    if (m_autoSave)
        SaveToFile();
    hide();
}

void PathCollectWidget::slot_btn1_click()
{
    qDebug() << "call slot_btn1_click";
    addRecord(0);
}

void PathCollectWidget::slot_btn2_click()
{
    qDebug() << "call slot_btn2_click";
    addRecord(1);
}

void PathCollectWidget::slot_btn3_click()
{
    qDebug() << "call slot_btn3_click";
    addRecord(2);
}

void PathCollectWidget::slot_btn4_click()
{
    qDebug() << "call slot_btn4_click";
    addRecord(3);
}

void PathCollectWidget::slot_btn_cancel_click()
{
    qDebug() << "call slot_btn_cancel_click";
    hide();
}

void PathCollectWidget::slot_btn_test_click()
{
    qDebug() << "call slot_btn_test_click()";
}

void PathCollectWidget::SaveToFile()
{
    qDebug() << "call SaveToFile()";
    // On failure the records stay in the list, so the next save tries them again.
    if (!SampleTools::saveRecords(m_filePath, m_records)) {
        QMessageBox::information(this, QStringLiteral("ERROR"), QStringLiteral("Fail to OPen file~"),
                                 QMessageBox::Ok);
        return;
    }
    qDebug() << "call SaveToFile() - Done";
}
