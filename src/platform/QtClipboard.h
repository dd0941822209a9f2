#pragma once

#include "platform/Platform.h"

#include <memory>

class X11ClipboardOwner;

// The system clipboard, plain text only. On X11 the texts set here are served by a
// clipboard owner of the program's own, which answers every program that asks and
// counts the fetches; elsewhere, and for everything copied inside the program, Qt's
// clipboard serves.
class QtClipboard : public ClipboardSeam {
public:
    QtClipboard();
    ~QtClipboard() override;
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    void setText(const QString& text) override;
    QString text() const override;
    int fetchCount() const override;

private:
    std::unique_ptr<X11ClipboardOwner> m_owner;
    bool m_ownerServes = false;
};
