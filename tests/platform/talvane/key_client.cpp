// Another program on the desktop for the key tests: a text field that holds
// the focus and prints each key press it gets ("Shift+C", "Ctrl+M", "F12"),
// and the text it holds after it, on its standard output.

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

#include <cstdio>

namespace
{
class TextField : public QLineEdit
{
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        QLineEdit::keyPressEvent(e);
        const int key = e->key();
        if (e->isAutoRepeat() || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
            key == Qt::Key_Meta)
            return;
        const QString seq = QKeySequence(int(e->modifiers() & ~Qt::KeypadModifier) | key).toString();
        std::printf("key %s text %s\n", qPrintable(seq), qPrintable(text()));
        std::fflush(stdout);
    }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TextField field;
    field.setWindowTitle(QStringLiteral("key client"));
    field.setGeometry(400, 300, 500, 60);
    field.show();
    field.activateWindow();
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
