// The yardstick of the start-up benchmark: a bare Qt window of the phrase window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(680, 380);
    window.show();
    return QApplication::exec();
}
