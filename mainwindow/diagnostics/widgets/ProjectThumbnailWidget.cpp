/*
 * Shows project files as rows of a four-column table, with picture, name, change time and full
 * path. Rows arrive one at a time through InsertDataToTableWidget and are added at the end. The
 * two buttons store a fixed string and emit it through Sig_SelectFile, independent of the table.
 */
#include "mainwindow/diagnostics/widgets/ProjectThumbnailWidget.h"

#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ProjectThumbnailWidget::ProjectThumbnailWidget(QWidget* parent) : QDialog(parent)
{
    auto* col = new QVBoxLayout(this);
    m_table = new QTableWidget(0, 4, this);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Thumbnail"), QStringLiteral("File"),
                                        QStringLiteral("Modified"), QStringLiteral("Path")});
    m_table->setIconSize(m_thumbSize);
    col->addWidget(m_table);
    auto* row = new QHBoxLayout;
    auto* test1 = new QPushButton(QStringLiteral("Test1"), this);
    auto* test2 = new QPushButton(QStringLiteral("Test2"), this);
    row->addWidget(test1);
    row->addWidget(test2);
    col->addLayout(row);
    connect(test1, &QPushButton::clicked, this, &ProjectThumbnailWidget::Test1BtnClick);
    connect(test2, &QPushButton::clicked, this, &ProjectThumbnailWidget::Test2BtnClick);
}

void ProjectThumbnailWidget::Test1BtnClick()
{
    qDebug() << "call ProjectThumbnailWidget::Test1BtnClick()";
    m_selectFile = QStringLiteral("AAAAAAAAAAAAAAAAAAA");
    emit Sig_SelectFile(m_selectFile);
}

void ProjectThumbnailWidget::Test2BtnClick()
{
    qDebug() << "call ProjectThumbnailWidget::Test2BtnClick()";
    m_selectFile = QStringLiteral("BBBBBBBBBBBBBBBBB");
    emit Sig_SelectFile(m_selectFile);
}

void ProjectThumbnailWidget::ExtractThreadStarted() {}

void ProjectThumbnailWidget::ExtractThreadFinished()
{
    qDebug() << "call ExtractThreadFinished()";
}

void ProjectThumbnailWidget::InsertDataToTableWidget(QFileInfo info, QVector<QString> thumb_files)
{
    // Without a thumbnail the file gets no row at all; a thumbnail that cannot be loaded still
    // gets one, only without a picture.
    if (thumb_files.isEmpty())
        return;
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto* thumb = new QTableWidgetItem;
    const QPixmap pix(thumb_files.first());
    // Fits the picture inside 160x120 without distortion: 1920x1080 becomes 160x90.
    thumb->setData(Qt::DecorationRole, pix.scaled(m_thumbSize, Qt::KeepAspectRatio, Qt::FastTransformation));
    // The table takes ownership of the items. If sorting were switched on, setting an item could
    // move the row, and the later cells would land in another one.
    m_table->setItem(row, 0, thumb);
    m_table->setItem(row, 1, new QTableWidgetItem(info.fileName()));
    m_table->setItem(
        row, 2, new QTableWidgetItem(info.lastModified().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"))));
    m_table->setItem(row, 3, new QTableWidgetItem(info.absoluteFilePath()));
}
