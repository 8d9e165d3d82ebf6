// Linked into test programs that open windows on Xvfb, where they stand in for a host.
// JUCE leaves X11's thread set-up and error handling to the application when it runs
// inside one: a host enables Xlib's threads and answers X errors without exiting. A
// virtual display has no window manager, so JUCE's look-ups of the window manager's
// properties fail there; those errors are harmless and only the first few are shown.

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace
{
    std::atomic<int> errorsSeen { 0 };

    int reportXError (Display* display, XErrorEvent* event)
    {
        if (errorsSeen++ < 3)
        {
            char text[128] = {};
            XGetErrorText (display, event->error_code, text, sizeof (text));
            std::fprintf (stderr, "X error ignored, as a host does: %s (request %d)\n", text, static_cast<int> (event->request_code));
        }

        return 0;
    }

    bool setUpLikeAHost()
    {
        XInitThreads();
        XSetErrorHandler (reportXError);
        return true;
    }

    [[maybe_unused]] const bool setUp = setUpLikeAHost();
} // namespace
