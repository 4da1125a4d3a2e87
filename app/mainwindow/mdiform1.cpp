#include "mdiform1.h"

#include "appcontext.h"

#include <QMdiArea>

MDIForm1::MDIForm1(AppContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(programTitle());
    auto *area = new QMdiArea(this);
    area->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(area);
    resize(800, 600);
}

QString MDIForm1::programTitle()
{
    return QStringLiteral("Guitar Tabulon");
}
