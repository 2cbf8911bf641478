/*
 * Builds Qt style sheets and pen cursors from fixed templates and tables. A style getter with
 * parameters turns its numbers into text with num and hands all values to the template's numbered
 * markers, so the argument order has to follow the template. GetPenCursor registers the cursor
 * resources, finds a palette entry with PenCursorEntry and draws the picture PenCursorResource
 * names. Both palette tables share one numbering.
 */
#include "core/util/iUtil.h"

#include <QDebug>

#include "core/util/StyleTemplates.h"

using namespace StyleTemplates;

namespace
{

#ifdef BRAND_FENDOR
// An ordinary constant, not an #ifdef at each use: both variants of a template must exist in
// either build.
constexpr bool kFendor = true;
#else
constexpr bool kFendor = false;
#endif

// Fills every marker in one pass, so a family name holding "%1" stays as it is.
QString fill(const char* tmpl, const QString& a1, const QString& a2)
{
    return QString::fromLatin1(tmpl).arg(a1, a2);
}

QString fill(const char* tmpl, const QString& a1, const QString& a2, const QString& a3)
{
    return QString::fromLatin1(tmpl).arg(a1, a2, a3);
}

QString num(int value)
{
    return QString::number(value);
}

// Shortest general form: 7.5 stays "7.5", 15.0 becomes "15".
QString num(double value)
{
    return QString::number(value, 'g', 6);
}

// Indexed like kPalette: entry k names the picture for colour k there. The names end resource
// paths, so reordering or renaming one means changing the other table or the resources too.
const char* const kCursorNames[iUtil::kPenPaletteSize] = {
    "White", "Lightyellow", "Green", "Sky",   "Purple", "Gray",     "Orange",    "Yellow",
    "Blue",  "Navy",        "Black", "Brown", "Red",    "Deepblue", "Deeppurple"};

const QRgb kPalette[iUtil::kPenPaletteSize] = {
    qRgb(255, 255, 255), qRgb(238, 251, 207), qRgb(151, 219, 63), qRgb(187, 222, 255), qRgb(138, 138, 252),
    qRgb(130, 130, 130), qRgb(255, 127, 39),  qRgb(255, 255, 0),  qRgb(0, 129, 255),   qRgb(0, 85, 158),
    qRgb(0, 0, 0),       qRgb(226, 76, 76),   qRgb(255, 0, 0),    qRgb(0, 0, 255),     qRgb(50, 1, 95)};

} // namespace

// The cursor pictures live in vistrel_core's own resources; a static library
// needs them registered by hand.
static void initPenCursorResources()
{
    // The initialiser runs once, at the first call. The function stands outside the unnamed
    // namespace because Q_INIT_RESOURCE cannot be used inside one.
    static const bool done = [] {
        Q_INIT_RESOURCE(PenCursors);
        return true;
    }();
    Q_UNUSED(done)
}

QString iUtil::GetFrameLabelStyle()
{
    return QString::fromLatin1(kFrameLabel);
}

QString iUtil::GetProgressBarStyle()
{
    return QString::fromLatin1(kProgressBar);
}

QString iUtil::GetGrayLabelStyle(int fontSize, const QString& family)
{
    return fill(kGrayLabel, num(fontSize), family);
}

QString iUtil::GetBoldLabelStyle(int fontSize, const QString& family)
{
    return fill(kBoldLabel, num(fontSize), family);
}

QString iUtil::GetTextEditStyle(int fontSize, const QString& family)
{
    return fill(kTextEdit, num(fontSize), family);
}

QString iUtil::GetRedRoundBtnStyle(int fontSize, const QString& family)
{
    return fill(kRedRoundBtn, num(fontSize), family);
}

QString iUtil::GetLinkLabelStyle(int fontSize, const QString& family)
{
    return fill(kFendor ? kLinkLabelFendor : kLinkLabel, num(fontSize), family);
}

QString iUtil::GetOutlineBtnStyle(int fontSize, const QString& family)
{
    return fill(kFendor ? kOutlineBtnFendor : kOutlineBtn, num(fontSize), family);
}

QString iUtil::GetLabelStyle(int fontSize, const QString& family, double paddingLeft)
{
    return fill(kLabel, num(fontSize), family, num(paddingLeft));
}

QString iUtil::GetMenuBtnStyle(int fontSize, const QString& family, double paddingLeft)
{
    return fill(kMenuBtn, num(fontSize), family, num(paddingLeft));
}

QString iUtil::GetSubMenuBtnStyle(int fontSize, const QString& family, double paddingLeft)
{
    return fill(kSubMenuBtn, num(fontSize), family, num(paddingLeft));
}

QString iUtil::GetLineEditStyle(int fontSize, const QString& family, int paddingLeft)
{
    return fill(kFendor ? kLineEditFendor : kLineEdit, num(fontSize), family, num(paddingLeft));
}

QString iUtil::GetComboBoxStyle(const QString& family, int dropDownWidth, int fontSize)
{
    // The family comes first and the font size last here, unlike in the label and button getters,
    // which start with the size.
    return fill(kFendor ? kComboBoxFendor : kComboBox, family, num(dropDownWidth), num(fontSize));
}

QString iUtil::GetComboBoxStyleBlue(const QString& family, int dropDownWidth, int fontSize)
{
    // With kFendor set this is the same sheet as GetComboBoxStyle's.
    return fill(kFendor ? kComboBoxFendor : kComboBoxBlue, family, num(dropDownWidth), num(fontSize));
}

QString iUtil::GetScrollBarStyle(int width)
{
    return QString::fromLatin1(kScrollBar).arg(num(width));
}

QString iUtil::GetRadioBtnStyle(int fontSize, const QString& family, int borderWidth, int radius,
                                int indicatorSize)
{
    return QString::fromLatin1(kRadioBtn).arg(num(fontSize), family, num(borderWidth), num(radius),
                                              num(indicatorSize));
}

QString iUtil::GetTabBtnStyle(int fontSize, const QString& family, int variant)
{
    // 0 and 1 give the same sheet; another variant gives an empty string, which as a style sheet
    // sets nothing.
    if (variant != 0 && variant != 1)
        return QString();
    return fill(kTabBtn, num(fontSize), family);
}

// The border depends on the channel sum, with channels of 0 to 255: white is 3 * 255 = 765 and
// gets 150, while 255, 255, 254 sums to 764 and gets 255.
QString iUtil::GetColorBtnStyle(int radius1, int radius2, int red, int green, int blue)
{
    // A white swatch gets a grey frame so that it stays visible.
    const int border = red + green + blue < 765 ? 255 : 150;
    return QString::fromLatin1(kColorBtn).arg(num(radius1), num(radius2), num(red), num(green), num(blue),
                                              num(border));
}

QColor iUtil::PenPaletteColor(int index)
{
    return index >= 0 && index < kPenPaletteSize ? QColor(kPalette[index]) : QColor();
}

QString iUtil::PenCursorResource(int k)
{
    if (k < 0 || k >= kPenPaletteSize)
        return QString();
    return QStringLiteral(":/Cursor/Pen_Cursor_") + QString::fromLatin1(kCursorNames[k]);
}

int iUtil::PenCursorEntry(int colorIndex, const QColor& color)
{
    // The first entry that fits by index or by colour wins, so a colour found earlier beats the
    // index: index 12 with opaque white gives 0. Palette values are opaque, so a translucent
    // colour can match only through its index.
    for (int k = 0; k < kPenPaletteSize; ++k) {
        if (colorIndex == k || color.rgba() == kPalette[k])
            return k;
    }
    return -1;
}

QCursor iUtil::GetPenCursor(int colorIndex, const QColor& color, double dpiRatio)
{
    qDebug() << "call iUtil::GetPenCursor | " << colorIndex << color;
    initPenCursorResources();
    // The fraction is cut off: a ratio of 1.5 gives 48 pixels, 1.3 gives 41.
    const int size = int(dpiRatio * 32);
    const int k = PenCursorEntry(colorIndex, color);
    if (k < 0) {
        qDebug() << "call iUtil::GetPenCursor | Not Found color";
        return QCursor(QPixmap(), 5, 4);
    }
    const QSize box(size, size);
    return QCursor(GetSvgPixmap(PenCursorResource(k), box, QPoint(0, 0), box), 5, 4);
}
