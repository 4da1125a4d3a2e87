#include "appcontext.h"
#include "mainwindow/mdiform1.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(MainWindow, OpensWithItsTitleAndCloses)
{
    int argc = 1;
    char name[] = "app_tests";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTemporaryDir user;
    AppContext context(DataPaths(QStringLiteral(TBN_SOURCE_DATA_DIR), user.path()));
    MDIForm1 window(context);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Guitar Tabulon"));
    EXPECT_EQ(window.objectName(), QStringLiteral("MDIForm1"));
    EXPECT_TRUE(window.close());
}
