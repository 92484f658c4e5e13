// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

// run_limited PROGRAM [ARGS...]: runs PROGRAM as an administrator's programs run under UAC,
// with the non-elevated half of the user's token, and exits with its exit status. Wine gives
// every program the elevated half; the installer's tests need the other.
#include <windows.h>

#include <string>

namespace {

// The token a program started from Explorer gets: the linked one, if this one is elevated.
HANDLE limitedToken()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_ASSIGN_PRIMARY,
                          &token))
        return nullptr;
    TOKEN_ELEVATION_TYPE type{};
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size))
        return nullptr;
    if (type != TokenElevationTypeFull)
        return token;
    TOKEN_LINKED_TOKEN linked{};
    if (!GetTokenInformation(token, TokenLinkedToken, &linked, sizeof linked, &size))
        return nullptr;
    CloseHandle(token);
    return linked.LinkedToken;
}

// The command line, with the arguments that hold blanks in quotes (NSIS takes "/S" in
// quotes for no switch at all).
std::wstring commandLine(int argc, wchar_t **argv)
{
    std::wstring command;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        const bool quoted = argument.find(L' ') != std::wstring::npos;
        if (i > 1)
            command += L' ';
        command += quoted ? L'"' + argument + L'"' : argument;
    }
    return command;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2)
        return 125;
    HANDLE token = limitedToken();
    if (!token)
        return 125;
    std::wstring command = commandLine(argc, argv);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessAsUserW(token, nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process))
        return 126;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 127;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
