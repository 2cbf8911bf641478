/*
 * Shows a small frameless dialog that sizes itself to its texts and keeps the button the user
 * pressed. The constructor only makes the child widgets; InitWidget scales, styles and places them
 * from the top down and must run before SetFilePath or SetNotice, since both build on the ratio,
 * width and base height it stores. Those two add a path line and a notice below the buttons and
 * end in LayOutNotice, which sets the final height. The button slots write m_return_type and hide
 * the dialog, which ends a running exec(). An event filter on the dialog itself lets the user drag
 * it.
 */
#include "recording/controls/SelectDlg.h"

#include "core/brand/Brand.h"
#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "recording/controls/ControlResources.h"

#include <QDebug>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QtMath>

namespace
{
QIcon svgIcon(const char* path, QSize size)
{
    return QIcon(iUtil::GetSvgPixmap(QLatin1String(path), size, QPoint(0, 0), size));
}
} // namespace

SelectDlg::SelectDlg(QWidget* parent) : QDialog(parent)
{
    InitRecordingControlResources();
    setObjectName(QStringLiteral("SelectDlg"));
    resize(334, 198);
    // Made first, so it lies below its siblings and can serve as their background.
    m_back_widget = new QWidget(this);
    m_back_widget->setObjectName(QStringLiteral("m_back_widget"));
    m_btn_close = new QPushButton(QStringLiteral("close"), this);
    m_btn_close->setObjectName(QStringLiteral("m_btn_close"));
    m_lbl_logo = new QLabel(QStringLiteral("logo"), this);
    m_lbl_logo->setObjectName(QStringLiteral("m_lbl_logo"));
    m_lbl_msg = new QLabel(QStringLiteral("rec finish"), this);
    m_lbl_msg->setObjectName(QStringLiteral("m_lbl_msg"));
    m_btn_play = new QPushButton(QStringLiteral("play"), this);
    m_btn_play->setObjectName(QStringLiteral("m_btn_play"));
    m_btn_folder = new QPushButton(QStringLiteral("folder"), this);
    m_btn_folder->setObjectName(QStringLiteral("m_btn_folder"));
    m_btn_upload = new QPushButton(QStringLiteral("upload"), this);
    m_btn_upload->setObjectName(QStringLiteral("m_btn_upload"));
    m_lbl_desc = new QLabel(QStringLiteral("3,600"), this);
    m_lbl_desc->setObjectName(QStringLiteral("m_lbl_desc"));
}

SelectDlg::~SelectDlg()
{
    qDebug() << "SelectDlg terminate";
}

void SelectDlg::InitWidget(double r, const QVector<QString>* messages, int kind)
{
    m_dpiRatio = r;
    m_kind = kind;
    const bool torvap = brand::is(brand::Code::TorvaP);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    // The dialog filters its own events. Presses on a plain label or the background are passed up
    // to the dialog, so they start a drag too.
    installEventFilter(this);
    connect(m_btn_close, &QPushButton::clicked, this, &SelectDlg::slot_btn_close);
    connect(m_btn_play, &QPushButton::clicked, this, &SelectDlg::slot_btn_play);
    connect(m_btn_folder, &QPushButton::clicked, this, &SelectDlg::slot_btn_open_folder);
    connect(m_btn_upload, &QPushButton::clicked, this, &SelectDlg::slot_btn_upload);

    // Cuts the fraction off: at a ratio of 1.25, px(17) is 21.
    const auto px = [r](double v) { return int(v * r); };
    const QString family = QStringLiteral("Malgun Gothic");
    // A null table or an index outside it gives an empty text instead of a failed access.
    const auto message = [messages](int key) {
        return messages ? messages->value(LanguageTexts::indexOf(LangGroup::Messages, key)) : QString();
    };

    // The buttons share one width that holds the longest of their texts.
    const QString style =
        QStringLiteral("QPushButton {background-color: rgb(51,51,51);color: rgb(255,255,255);font: "
                       "%1px \"%2\";font-weight: bold;border-radius: %3px;}")
            .arg(px(12))
            .arg(family)
            .arg(px(5));
    const struct {
        QPushButton* button;
        int textKey;
        const char* icon;
    } buttons[3] = {{m_btn_play, 212, ":/Record/rec_end_play"},
                    {m_btn_folder, 213, ":/Record/rec_end_folder"},
                    {m_btn_upload, 215, ":/Record/rec_end_upload"}};
    const QSize iconSize(px(17), px(14));
    const int shownButtons = torvap ? 3 : 2;
    int bw = px(84);
    const int bh = px(30);
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = buttons[i].button;
        b->setStyleSheet(style);
        b->setText(message(buttons[i].textKey));
        b->setIcon(svgIcon(buttons[i].icon, iconSize));
        b->setIconSize(iconSize);
        // Applies the style sheet now, so that sizeHint measures the font just set and not the
        // default one.
        b->ensurePolished();
        if (i < shownButtons && !b->text().isEmpty())
            bw = qMax(bw, b->sizeHint().width() + px(12));
    }
    m_btn_upload->setVisible(torvap);
    const int buttonGap = px(20);
    // At ratio 1 and the least width of 84, two buttons take 2 * 84 + 20 = 188 and three take 3 *
    // 84 + 2 * 20 = 292.
    const int buttonsWidth = shownButtons * bw + (shownButtons - 1) * buttonGap;

    m_lbl_msg->setStyleSheet(
        QStringLiteral("QLabel {background : transparent;font: %1px \"%2\";font-weight: bold;}")
            .arg(px(14))
            .arg(family));
    m_lbl_msg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lbl_msg->setWordWrap(true);
    // A restore brings back a recording, never recorded contents: both say so.
    m_lbl_msg->setText(message(214));
    m_lbl_msg->ensurePolished();

    // The dialog grows for its buttons and, up to a limit, for its message on
    // one line; a longer message wraps below.
    const QSize logo(px(40), px(39));
    const int margin = px(30);
    int w = qMax(px(torvap ? 352 : 276), buttonsWidth + 2 * margin);
    const int msgOffset = torvap ? 0 : px(40) + logo.width() + px(8);
    const int msgNeed = QFontMetrics(m_lbl_msg->font()).horizontalAdvance(m_lbl_msg->text()) + px(4);
    // At ratio 1 the offset is 88, so a 250-px message asks for 88 + 254 + 30 = 372 and gets it.
    // The limit of 420 binds the message only; wider buttons still widen the dialog past it.
    if (!torvap)
        w = qMax(w, qMin(msgOffset + msgNeed + margin, px(420)));
    setFixedWidth(w);

    const int closeSide = px(22);
    m_btn_close->setGeometry(w - px(5) - closeSide, px(5), closeSide, closeSide);
    m_btn_close->setIcon(svgIcon(":/Record/rec_end_close", QSize(closeSide, closeSide)));
    m_btn_close->setIconSize(QSize(closeSide, closeSide));
    m_btn_close->setText(QString());
    m_btn_close->setStyleSheet(QStringLiteral("QPushButton {background:transparent;}"));
    m_btn_close->show();

    m_lbl_logo->setText(QString());
    m_lbl_logo->setPixmap(
        iUtil::GetSvgPixmap(QStringLiteral(":/Record/rec_end_logo"), logo, QPoint(0, 0), logo));
    m_lbl_logo->setGeometry(torvap ? int(w / 2.0 - 96.5 * r) : px(40), px(25), logo.width(), logo.height());
    m_lbl_logo->show();
    // Stays hidden until SetFilePath; LayOutNotice and ShownPath take its visibility as the sign
    // that there is a path.
    m_lbl_desc->hide();

    // QRect::right() is the last pixel inside, so 1 is added to reach the first one past the logo;
    // bottom() is treated alike below.
    const int msgX = m_lbl_logo->geometry().right() + 1 + px(8);
    const int msgW = qMax(px(100), w - msgX - margin);
    const int msgH = qMax(px(30), m_lbl_msg->heightForWidth(msgW));
    const int logoMid = m_lbl_logo->geometry().center().y();
    // Centres the message on the logo, but not above px(25). At ratio 1 the logo's middle is 44: a
    // 30-px message starts at 29, while a 60-px one would start at 14 and is held at 25, growing
    // downwards.
    m_lbl_msg->setGeometry(msgX, qMax(px(25), logoMid - msgH / 2), msgW, msgH);

    const int top = qMax(m_lbl_logo->geometry().bottom(), m_lbl_msg->geometry().bottom()) + 1 + px(17);
    int x = (w - buttonsWidth) / 2;
    for (const auto& b : buttons) {
        b.button->setGeometry(x, top, bw, bh);
        x += bw + buttonGap;
    }
    // The base from which the path line and the notice are placed. With a 30-px message at ratio 1
    // the buttons start at 81, and 81 + 30 + 19 gives exactly 130; a taller message pushes it
    // down.
    m_baseHeight = qMax(px(130), top + bh + px(19));
    setFixedHeight(m_baseHeight);
    // The style rule below selects by this name, so the name given in the constructor no longer
    // finds the widget.
    m_back_widget->setObjectName(QStringLiteral("BACK_WIDGET"));
    m_back_widget->setStyleSheet(
        QStringLiteral("QWidget#BACK_WIDGET {background-color: #898989;border-radius:%1px;"
                       "border: %2px solid #c9c5c5;}")
            .arg(px(5))
            .arg(px(1)));
    m_back_widget->setGeometry(0, 0, width(), height());
}

void SelectDlg::SetFilePath(const QString& path)
{
    const auto px = [this](double v) { return int(v * m_dpiRatio); };
    const QString shown = QDir::toNativeSeparators(path);
    m_lbl_desc->setStyleSheet(
        QStringLiteral("QLabel {background : transparent;color: rgb(255,255,255);font: %1px;}").arg(px(11)));
    m_lbl_desc->setAlignment(Qt::AlignCenter);
    m_lbl_desc->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lbl_desc->setToolTip(shown);
    m_lbl_desc->ensurePolished();
    // One more line for the path; one too long for it takes two, the folder
    // above the file's name, so the folder the file lies in stays in sight.
    const QFontMetrics fm(m_lbl_desc->font());
    const int w = width() - px(20);
    QString text = shown;
    int extraLines = 0;
    if (fm.horizontalAdvance(shown) > w) {
        // For "/home/u/Videos/a.mp4" the cut is 15: "/home/u/Videos/" goes above "a.mp4". The
        // folder loses its start and the name its middle, which keeps the innermost folder and the
        // extension readable.
        const int cut = shown.lastIndexOf(QDir::separator()) + 1;
        text = fm.elidedText(shown.left(cut), Qt::ElideLeft, w) + QLatin1Char('\n') +
               fm.elidedText(shown.mid(cut), Qt::ElideMiddle, w);
        extraLines = 1;
    }
    m_lbl_desc->setGeometry(px(10), m_baseHeight - px(4), w, px(24) + extraLines * fm.lineSpacing());
    m_lbl_desc->setText(text);
    // The label's text may be shortened, so the whole path is kept here for ShownPath.
    m_lbl_desc->setProperty("fullPath", shown);
    // Must come before LayOutNotice, which leaves no room for a hidden path line.
    m_lbl_desc->show();
    LayOutNotice();
}

// An empty text removes the notice and shrinks the dialog again. This and SetFilePath may come in
// either order, as each lays out both lines anew.
void SelectDlg::SetNotice(const QString& text)
{
    m_notice = text;
    LayOutNotice();
}

QString SelectDlg::Notice() const
{
    return m_lbl_notice && m_lbl_notice->isVisibleTo(this) ? m_lbl_notice->text() : QString();
}

// The path line and the notice stand below the buttons; the dialog grows to
// hold them.
void SelectDlg::LayOutNotice()
{
    const auto px = [this](double v) { return int(v * m_dpiRatio); };
    // isVisibleTo also holds before the dialog itself is shown, which isVisible would not. At
    // ratio 1 with a base of 130, a one-line path spans 126 to 149, so the dialog ends at 156.
    int bottom = m_lbl_desc->isVisibleTo(this) ? m_lbl_desc->geometry().bottom() + 1 + px(6) : m_baseHeight;
    if (!m_notice.isEmpty()) {
        if (!m_lbl_notice) {
            m_lbl_notice = new QLabel(this);
            m_lbl_notice->setObjectName(QStringLiteral("m_lbl_notice"));
            // Keeps markup characters in a notice as they are instead of having them rendered.
            m_lbl_notice->setTextFormat(Qt::PlainText);
            m_lbl_notice->setWordWrap(true);
            m_lbl_notice->setAlignment(Qt::AlignCenter);
        }
        m_lbl_notice->setStyleSheet(
            QStringLiteral("QLabel {background : transparent;color: rgb(255,255,255);font: %1px;}")
                .arg(px(11)));
        m_lbl_notice->setText(m_notice);
        m_lbl_notice->ensurePolished();
        const int top =
            m_lbl_desc->isVisibleTo(this) ? m_lbl_desc->geometry().bottom() + 1 : m_baseHeight - px(4);
        const int w = width() - px(20);
        m_lbl_notice->setGeometry(px(10), top, w, m_lbl_notice->heightForWidth(w));
        m_lbl_notice->show();
        bottom = m_lbl_notice->geometry().bottom() + 1 + px(8);
    } else if (m_lbl_notice) {
        m_lbl_notice->hide();
    }
    setFixedHeight(bottom);
    // No layout manages the background, so it has to follow each change of height by hand.
    m_back_widget->setGeometry(0, 0, width(), height());
}

QString SelectDlg::ShownPath() const
{
    return m_lbl_desc->isVisibleTo(this) ? m_lbl_desc->property("fullPath").toString() : QString();
}

// Like the other three slots it hides instead of accepting, so exec() returns the same result for
// each button and the caller must read m_return_type. Escape leaves that at its initial Close.
void SelectDlg::slot_btn_close()
{
    qDebug() << "call SelectDlg::slot_btn_close()";
    m_return_type = Close;
    hide();
}

void SelectDlg::slot_btn_play()
{
    qDebug() << "call SelectDlg::slot_btn_play()";
    m_return_type = Play;
    hide();
}

void SelectDlg::slot_btn_open_folder()
{
    qDebug() << "call SelectDlg::slot_btn_open_folder()";
    m_return_type = Folder;
    hide();
}

void SelectDlg::slot_btn_upload()
{
    qDebug() << "call SelectDlg::slot_btn_upload()";
    m_return_type = Upload;
    hide();
}

bool SelectDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_ptPress = static_cast<QMouseEvent*>(event)->pos();
            break;
        case QEvent::MouseMove: {
            const QPoint p = static_cast<QMouseEvent*>(event)->pos();
            const QPoint d = p - m_ptPress;
            // A drag starts only beyond 10 px, so a shaky click moves nothing: an offset of (6, 8)
            // is exactly 10 and does not start it, (7, 8) does. Once started, small moves count
            // too.
            if (!m_bDragging && qSqrt(double(d.x()) * d.x() + double(d.y()) * d.y()) > 10)
                m_bDragging = true;
            // Positions are relative to the dialog, so after each move the cursor is back over
            // m_ptPress and the next offset is only the new part. That is why m_ptPress isn't
            // updated here.
            if (m_bDragging)
                move(pos() + d);
            if (m_ptPress.x() > 0 && m_ptPress.y() > 0)
                return true;
            break;
        }
        case QEvent::MouseButtonRelease:
            if (m_bDragging) {
                m_bDragging = false;
                m_ptPress = QPoint(0, 0);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
