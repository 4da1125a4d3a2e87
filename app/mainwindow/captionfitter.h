#pragma once

#include <QObject>

class QAbstractButton;

// Keeps a push button's caption whole: when the text is wider than the button (a long caption
// such as "Flush unused" on a button laid out for "Store"), the font is made smaller, down to
// three quarters of the laid-out size, instead of the text being cut. The laid-out size comes
// back as soon as the text fits again. Watches the button's resizes and shows; a caption change
// is announced with fit().
class CaptionFitter : public QObject
{
    Q_OBJECT
public:
    explicit CaptionFitter(QObject *parent = nullptr);

    void watch(QAbstractButton *button);
    static void fit(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
