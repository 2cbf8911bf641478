// Draws the main window's button pictures, logo and splash screens.
// Build and run once by hand when the set changes:
//   g++ -std=c++17 -fPIC make_images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/make_images
//   QT_QPA_PLATFORM=offscreen /tmp/make_images <resources/images>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <QTextStream>

namespace
{

struct Look {
    QColor fill;
    QColor glyph;
};

void button(const QString& dir, const QString& name, const QString& label, const Look& look)
{
    QImage img(40, 40, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(look.fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, 37, 37), 6, 6);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(label.size() > 2 ? 10 : 14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(look.glyph);
    p.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, label);
    p.end();
    img.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void splash(const QString& path, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(25, 150, 245));
    g.setColorAt(1, QColor(10, 70, 140));
    p.fillRect(img.rect(), g);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(h / 6);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Vistrel"));
    p.end();
    img.save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir(root).mkpath(QStringLiteral("MainBtn"));
    QDir(root).mkpath(QStringLiteral("Logo"));
    QDir(root).mkpath(QStringLiteral("Etc"));

    const QList<QPair<QString, QString>> bases = {
        {"Menu", "≡"},         {"Select", "Sel"},     {"Image", "Img"},      {"ClipArt", "Clp"},
        {"Color1", "1"},       {"Color2", "2"},       {"Color3", "3"},       {"Undo", "↶"},
        {"Redo", "↷"},         {"Tool", "Tl"},        {"Zoom", "Zm"},        {"MoveAll", "✥"},
        {"Blind", "Bl"},       {"Spot", "Sp"},        {"Capture", "Cap"},    {"Record", "●"},
        {"RecordStop", "■"},   {"PreviewHide", "Pv"}, {"PreviewShow", "Pv"}, {"MenuHide", "▲"},
        {"MenuShow", "▼"},     {"BtnsShow", "…"},     {"PrevPage", "◀"},     {"NextPage", "▶"},
        {"QuickAddPage", "+"}, {"AddPage", "+"},      {"PageList", "☰"},     {"Close", "✕"},
        {"RecordPause", "❚❚"}, {"Mac", "M"},          {"Window", "Win"},     {"PTMode", "PT"},
    };
    const Look normal{QColor(255, 255, 255), QColor(40, 40, 40)};
    const Look hover{QColor(209, 237, 255), QColor(20, 20, 20)};
    const Look pressed{QColor(25, 150, 245), QColor(255, 255, 255)};
    const Look disabled{QColor(235, 235, 235), QColor(170, 170, 170)};
    const QString dir = root + QStringLiteral("/MainBtn");
    for (const auto& b : bases) {
        button(dir, b.first + QStringLiteral("1"), b.second, normal);
        button(dir, b.first + QStringLiteral("2"), b.second, hover);
        button(dir, b.first + QStringLiteral("3"), b.second, pressed);
        button(dir, b.first, b.second, disabled);
    }
    button(dir, QStringLiteral("ColorSelectExt"), QString(), Look{QColor(0, 0, 0, 0), QColor()});

    QImage logo(256, 256, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    {
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(25, 150, 245));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
        p.setPen(QPen(Qt::white, 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(64, 72), QPointF(128, 190), QPointF(192, 72)}));
    }
    logo.save(root + QStringLiteral("/Logo/Logo256.png"));

    splash(root + QStringLiteral("/Etc/splash1.png"), 480, 270);
    splash(root + QStringLiteral("/Etc/splash2.png"), 600, 338);
    splash(root + QStringLiteral("/Etc/splash3.png"), 900, 506);

    // The resource list, one alias per picture so that ":/Group/Name" finds it.
    QFile qrc(root + QStringLiteral("/images.qrc"));
    qrc.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream out(&qrc);
    out << "<RCC>\n";
    for (const QString& group : {QStringLiteral("MainBtn"), QStringLiteral("Logo"), QStringLiteral("Etc")}) {
        out << "    <qresource prefix=\"/" << group << "\">\n";
        QStringList files = QDir(root + QLatin1Char('/') + group)
                                .entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        for (const QString& f : files)
            out << "        <file alias=\"" << QFileInfo(f).completeBaseName() << "\">" << group << '/' << f
                << "</file>\n";
        out << "    </qresource>\n";
    }
    out << "</RCC>\n";
    return 0;
}
