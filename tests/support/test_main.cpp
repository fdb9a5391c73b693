// The main of every test program: a QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "platform/report/TwipMetrics.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orv::report::Fonts::install();
    // The windows measure their text in the program's own font.
    orv::Screen::installInterfaceFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
