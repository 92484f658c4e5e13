#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QWidget;

// The one application object of a run: it owns the windows, knows which is
// the main window, and carries the end request.
class TApplication : public QObject {
    Q_OBJECT

public:
    TApplication();
    ~TApplication() override; // destroys the windows, last created first

    void SetTitle(const QString &title);
    QString Title() const { return AppTitle; }

    // Builds a window hidden from its design; the first one becomes the main window.
    template <class TWindow> void CreateForm(TWindow *&instance)
    {
        instance = new TWindow;
        Forms.push_back(instance);
    }

    QWidget *MainForm() const { return Forms.empty() ? nullptr : Forms.front(); }

    // Shows the main window, then dispatches events until the end is requested.
    int Run();

    // Records the end request and returns at once. The handler that asked
    // goes on to its end; after it, no handler of ours runs again and the
    // event loop leaves with status 0.
    void Terminate();
    bool Terminated() const { return EndRequested; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString AppTitle;
    std::vector<QWidget *> Forms;
    bool EndRequested = false;
};

extern TApplication *Application;
