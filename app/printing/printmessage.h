#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class StringTable;

// "Printing Status": shown while a page goes to the printer, centred and in front; its cancel
// button asks for the print job to be abandoned.
class PrintMessage : public QDialog
{
    Q_OBJECT
public:
    explicit PrintMessage(const StringTable &strings, QWidget *parent = nullptr);

    bool cancelRequested() const { return m_cancelRequested; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void cancelled();

protected:
    // Escape asks for the cancel, as the button does.
    void reject() override;

private:
    QLabel *m_label;
    QPushButton *m_cancel;
    bool m_cancelRequested = false;
};
