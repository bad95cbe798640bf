#pragma once
// A screen reader listening on an XSession, as a blind user's desktop runs one: a private
// session bus, the accessibility bus with its registry, speech-dispatcher writing each sentence
// to a file (no sound device here), and Orca. Stops what it started, newest first.

#include "xsession.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace vitrine::bench {

class ScreenReaderSession {
public:
    explicit ScreenReaderSession(const XSession& display)
        : m_display(display) {}
    ScreenReaderSession(const ScreenReaderSession&) = delete;
    ScreenReaderSession& operator=(const ScreenReaderSession&) = delete;
    ~ScreenReaderSession();

    // What this machine lacks to run one ("orca", "speech-dispatcher"...); empty when nothing.
    static std::vector<std::string> missingTools();

    // Starts the buses, speech and Orca, and waits for Orca's first words.
    bool start(std::string& error);
    // The environment for a program Orca reads: the display's, the session bus, and Qt's
    // accessibility switched on as a reader's presence switches it on.
    std::vector<std::string> environment() const;
    pid_t readerPid() const { return m_reader; }

private:
    bool startProcess(const std::vector<std::string>& argv,
                      const std::vector<std::string>& environment, std::string& error);

    const XSession& m_display;
    std::string m_sessionBus;
    std::vector<pid_t> m_started;
    pid_t m_reader = -1;
};

} // namespace vitrine::bench
