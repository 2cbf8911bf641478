/*
 * Shows a frameless shade with bars, drag handles, and close buttons and opacity sliders on both
 * sides, and lets the user pull its edges. BlindGeometry does the arithmetic: mouse presses and
 * moves give it an edge and an offset, and Apply copies the resulting rectangles onto the widget
 * and its children. InitWidget has to run before SetBlindArea, because it sets the metrics for the
 * screen ratio and the caption whose size SetBlindArea measures. Both sliders work on the one
 * opacity effect held in m_effect.
 */
#include "panels/blind/Note_BlindWidget.h"

#include "core/language/LanguageTexts.h"
#include "panels/images/PanelImages.h"
#include "panels/spot/CoverControls.h"
#include "panels/spot/CoverStyle.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>

namespace
{

// Scaled contents stretch the picture to whatever rectangle Apply gives the label later. The
// parent owns the label.
QLabel* makePicture(QWidget* parent, const char* name, const char* picture, QRect geometry)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFocusPolicy(Qt::NoFocus);
    l->setPixmap(QPixmap(QLatin1String(picture)));
    l->setScaledContents(true);
    l->setGeometry(geometry);
    return l;
}

} // namespace

using CoverControls::makeSlider;

Note_BlindWidget::Note_BlindWidget(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint)
{
    InitPanelImages();
    setObjectName(QStringLiteral("Note_BlindWidget"));
    resize(689, 404);
    // A first layout for 689 by 404 with bars 20 thick: the side bars fill the 404 - 2 * 20 = 364
    // between top and bottom, and a 45 wide handle is centred at (689 - 45) / 2 = 322. Apply
    // replaces these places.
    barTop = makePicture(this, "barTop", ":/Spot/bar_h", QRect(0, 0, 689, 20));
    barBottom = makePicture(this, "barBottom", ":/Spot/bar_h", QRect(0, 384, 689, 20));
    barLeft = makePicture(this, "barLeft", ":/Spot/bar_v", QRect(0, 20, 20, 364));
    barRight = makePicture(this, "barRight", ":/Spot/bar_v", QRect(669, 20, 20, 364));
    label_Top = makePicture(this, "label_Top", ":/Spot/Resize_Top1", QRect(322, 20, 45, 45));
    label_Bottom = makePicture(this, "label_Bottom", ":/Spot/Resize_Bottom1", QRect(322, 339, 45, 45));
    label_Left = makePicture(this, "label_Left", ":/Spot/Resize_Left1", QRect(20, 180, 45, 45));
    label_Right = makePicture(this, "label_Right", ":/Spot/Resize_Right1", QRect(624, 180, 45, 45));
    btnCloseL = CoverControls::makeButton(this, "btnCloseL", QRect(30, 30, 30, 30));
    btnCloseR = CoverControls::makeButton(this, "btnCloseR", QRect(629, 30, 30, 30));
    const QString trans = QString::fromUtf8("투명도");
    labelTransL = new QLabel(trans, this);
    labelTransL->setObjectName(QStringLiteral("labelTransL"));
    labelTransL->setGeometry(90, 30, 60, 30);
    labelTransR = new QLabel(trans, this);
    labelTransR->setObjectName(QStringLiteral("labelTransR"));
    labelTransR->setGeometry(380, 30, 60, 30);
    sliderTransL = makeSlider(this, "sliderTransL", QRect(160, 30, 180, 30));
    sliderTransR = makeSlider(this, "sliderTransR", QRect(440, 30, 180, 30));
}

void Note_BlindWidget::InitWidget(double dpiRatio, QVector<QString>* spotTexts, const QString& fontFamily,
                                  int fontSize)
{
    setFixedSize(size());
    m_dpiRatio = dpiRatio;
    m_spotTexts = spotTexts;
    // A new geometry object drops the area and earlier drags, so SetBlindArea has to follow before
    // the shade is laid out again.
    m_geo = BlindGeometry(BlindGeometry::metrics(dpiRatio));
    m_captionFontSize = fontSize - 3;
    const int e = m_geo.metricsUsed().e;

    CoverControls::setGreyShade(this);

    for (QPushButton* b : {btnCloseL, btnCloseR}) {
        b->setStyleSheet(CoverStyle::closeButtonStyle());
        b->setFixedSize(e, e);
    }
    for (QSlider* s : {sliderTransL, sliderTransR})
        CoverControls::setUpTransSlider(s, CoverStyle::sliderStyle(dpiRatio));
    // Without a list, or with an index outside it, the caption becomes empty, since QVector::value
    // returns a default string there.
    const QString caption =
        spotTexts ? spotTexts->value(LanguageTexts::indexOf(LangGroup::Spot, 1209)) : QString();
    for (QLabel* l : {labelTransL, labelTransR}) {
        l->setStyleSheet(CoverStyle::captionStyle(m_captionFontSize, fontFamily));
        l->setText(caption);
    }

    // Set-up may run again; every wiring is made once.
    disconnect(m_linkTransL);
    disconnect(m_linkTransR);
    for (QPushButton* b : {btnCloseL, btnCloseR}) {
        disconnect(b, nullptr, this, nullptr);
        connect(b, &QPushButton::clicked, this, &QWidget::close);
    }
    // The connections are kept so that a later set-up can cut exactly these two, and so that the
    // slider slots can hand them to setTwin.
    m_linkTransL =
        connect(sliderTransL, &QSlider::valueChanged, this, &Note_BlindWidget::sliderTransL_valueChanged);
    m_linkTransR =
        connect(sliderTransR, &QSlider::valueChanged, this, &Note_BlindWidget::sliderTransR_valueChanged);

    m_effect = CoverControls::ensureFade(this, m_effect);
}

void Note_BlindWidget::SetBlindArea(int mode, int width, int height)
{
    m_mode = mode;
    // A change of mode ends a running drag. Modes other than 4 leave the geometry and the stored
    // area as they were.
    m_bDrag = false;
    if (mode != 4)
        return;
    m_width = width;
    m_height = height;
    m_geo.Reset(width, height);
    const int e = m_geo.metricsUsed().e;
    const int g = m_geo.metricsUsed().g;
    // The caption's natural size decides where the sliders start.
    labelTransL->setGeometry(2 * e - 1 + g, e, 3 * e, e);
    // The size comes from the text and style set in InitWidget. The place given above is
    // provisional, as Apply(true) sets the final one from m_captionSize.
    labelTransL->adjustSize();
    m_captionSize = labelTransL->size();
    Apply(true);
    const int m = m_geo.metricsUsed().m;
    // Apply calls setFixedSize, which sets the minimum as well as the maximum, so this minimum has
    // to come after it.
    setMinimumSize(m, m);
}

void Note_BlindWidget::Apply(bool controls)
{
    const QRect g = m_geo.geometry();
    setFixedSize(g.size());
    move(g.topLeft());
    barTop->setGeometry(m_geo.bar(BlindGeometry::Top));
    barBottom->setGeometry(m_geo.bar(BlindGeometry::Bottom));
    barLeft->setGeometry(m_geo.bar(BlindGeometry::Left));
    barRight->setGeometry(m_geo.bar(BlindGeometry::Right));
    label_Top->setGeometry(m_geo.handle(BlindGeometry::Top));
    label_Bottom->setGeometry(m_geo.handle(BlindGeometry::Bottom));
    label_Left->setGeometry(m_geo.handle(BlindGeometry::Left));
    label_Right->setGeometry(m_geo.handle(BlindGeometry::Right));
    if (!controls)
        return;
    const BlindGeometry::Controls c = m_geo.controls(m_captionSize);
    btnCloseL->setGeometry(c.btnCloseL);
    labelTransL->setGeometry(c.labelTransL);
    sliderTransL->setGeometry(c.sliderTransL);
    btnCloseR->setGeometry(c.btnCloseR);
    sliderTransR->setGeometry(c.sliderTransR);
    labelTransR->setGeometry(c.labelTransR);
    // Caption and slider share one flag per side, so they show and hide together.
    labelTransR->setVisible(c.showRightCaption);
    sliderTransR->setVisible(c.showRightCaption);
    labelTransL->setVisible(c.showLeftCaption);
    sliderTransL->setVisible(c.showLeftCaption);
    btnCloseR->setVisible(c.showRightClose);
}

bool Note_BlindWidget::IsPointInBlind(QPoint pos) const
{
    return geometry().contains(pos);
}

int Note_BlindWidget::GetBlindTrans() const
{
    // The left slider answers for both, because each slot passes its value on to the other slider.
    return sliderTransL->value();
}

double Note_BlindWidget::opacity() const
{
    return CoverControls::opacity(m_effect);
}

void Note_BlindWidget::sliderTransL_valueChanged(int value)
{
    CoverControls::applyTrans(this, m_effect, value);
    // The other slider's connection and slot go along with the value, so the pair must match:
    // m_linkTransR belongs to sliderTransR.
    CoverControls::setTwin(this, sliderTransR, m_linkTransR, &Note_BlindWidget::sliderTransR_valueChanged,
                           value);
}

void Note_BlindWidget::sliderTransR_valueChanged(int value)
{
    CoverControls::applyTrans(this, m_effect, value);
    CoverControls::setTwin(this, sliderTransL, m_linkTransL, &Note_BlindWidget::sliderTransL_valueChanged,
                           value);
}

void Note_BlindWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    // The order matters: the index is stored in m_dragEdge and later cast to BlindGeometry::Edge,
    // so it must agree with that enum's values.
    const QLabel* handles[4] = {label_Top, label_Bottom, label_Left, label_Right};
    bool hit = false;
    for (int edge = 0; edge < 4; ++edge) {
        // The search does not stop at the first hit. Where handles overlap on a small shade the
        // last one wins, for example left over top.
        if (handles[edge]->geometry().contains(p)) {
            m_dragEdge = edge;
            hit = true;
        }
    }
    if (hit) {
        m_pressPoint = p;
        m_bDrag = true;
    }
    // The size at the press is the base that mouseMoveEvent hands to Drag, so offsets count from
    // the press and not from the last move.
    m_pressGeometry = geometry();
}

void Note_BlindWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDrag)
        return;
    // Both points are in the widget's own coordinates, so after Apply has moved the widget the
    // offset is measured from its new corner.
    const QPoint d = event->pos() - m_pressPoint;
    const auto edge = BlindGeometry::Edge(m_dragEdge);
    if (!m_geo.Drag(edge, d.x(), d.y(), m_pressGeometry.size()))
        return;
    // Pulling the left or right edge lays out the controls again at once. For top and bottom they
    // keep their places until the release.
    Apply(edge == BlindGeometry::Left || edge == BlindGeometry::Right);
}

void Note_BlindWidget::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_bDrag)
        return;
    m_bDrag = false;
    // The parent's present size sets the limit, as it may have changed since SetBlindArea. Without
    // a parent the area stored there is used.
    const QSize parent = parentWidget() ? parentWidget()->size() : QSize(m_width, m_height);
    m_geo.Clamp(parent);
    Apply(true);
}
