// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FontConfigReady.h"

#ifdef TEMPERAMENT_WITH_FONTCONFIG

#include <fontconfig/fontconfig.h>

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the configured font folders hold, as fontconfig would read them.
struct TFontFolders {
    // The folders with a valid cache that no cached folder lists: each is
    // read as a configured folder of its own, in the order met.
    std::vector<std::string> roots;
    // The folders without one that a cached folder lists: fontconfig would
    // scan them, and so they are refused it.
    std::vector<std::string> refused;
    // The files of every folder without a cache, scanned here instead.
    std::vector<std::string> files;
    bool allCached = true;
    // The caches read, held until fontconfig reads them again.
    std::vector<FcCache *> caches;
    std::set<std::pair<dev_t, ino_t>> seen;
};

enum class TReachedFrom { Configuration, CachedFolder, UncachedFolder };

void Explore(FcConfig *config, const std::string &folder, TReachedFrom from, TFontFolders &found)
{
    struct stat info {};
    // A folder that is not there fontconfig passes over too, writing nothing.
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        !found.seen.insert({info.st_dev, info.st_ino}).second)
        return;
    const auto name = reinterpret_cast<const FcChar8 *>(folder.c_str());
    if (FcCache *cache = FcDirCacheLoad(name, config, nullptr)) {
        found.caches.push_back(cache);
        if (from != TReachedFrom::CachedFolder)
            found.roots.push_back(folder);
        for (int i = 0; i < FcCacheNumSubdir(cache); ++i)
            Explore(config, reinterpret_cast<const char *>(FcCacheSubdir(cache, i)),
                    TReachedFrom::CachedFolder, found);
        return;
    }
    found.allCached = false;
    if (from == TReachedFrom::CachedFolder)
        found.refused.push_back(folder);
    // As fontconfig scans a folder: every entry but the hidden ones.
    DIR *entries = opendir(folder.c_str());
    if (!entries)
        return;
    std::vector<std::string> names;
    while (const dirent *entry = readdir(entries)) {
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
    }
    closedir(entries);
    for (const std::string &entryName : std::set<std::string>(names.begin(), names.end())) {
        const std::string path = folder + '/' + entryName;
        struct stat entryInfo {};
        if (stat(path.c_str(), &entryInfo) == 0 && S_ISDIR(entryInfo.st_mode))
            Explore(config, path, TReachedFrom::UncachedFolder, found);
        else
            found.files.push_back(path);
    }
}

// A path as the text of an element of fontconfig's XML.
std::string Escaped(const std::string &path)
{
    std::string text;
    for (const char c : path) {
        switch (c) {
        case '&':
            text += "&amp;";
            break;
        case '<':
            text += "&lt;";
            break;
        case '>':
            text += "&gt;";
            break;
        default:
            text += c;
        }
    }
    return text;
}

// The configuration's folders again, without those it has no cache of:
// the same fonts from the same caches, and nothing to scan.
bool LeaveUncachedFoldersOut(FcConfig *config, const TFontFolders &found)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig><reset-dirs/>";
    for (const std::string &root : found.roots)
        xml += "<dir>" + Escaped(root) + "</dir>";
    if (!found.refused.empty()) {
        xml += "<selectfont><rejectfont>";
        for (const std::string &folder : found.refused)
            xml += "<glob>" + Escaped(folder) + "</glob>";
        xml += "</rejectfont></selectfont>";
    }
    xml += "</fontconfig>";
    return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(xml.c_str()),
                                          FcFalse);
}

// The fonts of the folders without a cache, read in memory, with the edits
// the configuration makes to every font it scans.
void AddScannedFonts(FcConfig *config, const std::vector<std::string> &files)
{
    FcFontSet *system = FcConfigGetFonts(config, FcSetSystem);
    FcFontSet *scanned = FcFontSetCreate();
    if (!system || !scanned)
        return;
    for (const std::string &file : files)
        FcFreeTypeQueryAll(reinterpret_cast<const FcChar8 *>(file.c_str()), ~0u, nullptr, nullptr,
                           scanned);
    for (int i = 0; i < scanned->nfont; ++i) {
        FcPattern *font = scanned->fonts[i];
        if (!FcConfigSubstitute(config, font, FcMatchScan) || !FcFontSetAdd(system, font))
            FcPatternDestroy(font);
    }
    // The fonts are the system set's now, or gone.
    scanned->nfont = 0;
    FcFontSetDestroy(scanned);
}

// fontconfig's own start (FcInit), but for one thing: where a configured
// font folder has no valid cache (a font just copied into ~/.fonts, a
// FONTCONFIG_FILE naming a fresh folder), fontconfig would scan it and
// write its cache under ~/.cache/fontconfig, and the program writes nothing.
// Such folders are read here in memory instead, and the rest from their
// caches as always: the same configuration, the same fonts. Nor does the
// configuration look again for changed folders while the program runs: a
// second look would scan and write the same way.
void ReadFontsWithoutWriting()
{
    FcConfig *config = FcInitLoadConfig();
    if (!config)
        return;
    TFontFolders found;
    if (FcStrList *folders = FcConfigGetFontDirs(config)) {
        std::vector<std::string> configured;
        while (const FcChar8 *folder = FcStrListNext(folders))
            configured.emplace_back(reinterpret_cast<const char *>(folder));
        FcStrListDone(folders);
        for (const std::string &folder : configured)
            Explore(config, folder, TReachedFrom::Configuration, found);
    }
    if (found.allCached || LeaveUncachedFoldersOut(config, found)) {
        FcConfigSetRescanInterval(config, 0);
        if (FcConfigBuildFonts(config)) {
            if (!found.allCached)
                AddScannedFonts(config, found.files);
            FcConfigSetCurrent(config);
        }
    }
    for (FcCache *cache : found.caches)
        FcDirCacheUnload(cache);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
}

} // namespace

#endif

TFontConfigReady::TFontConfigReady()
{
#ifdef TEMPERAMENT_WITH_FONTCONFIG
    // Done once per process, before Qt's own FcInit, which then finds the
    // configuration in place.
    Reader = std::thread(ReadFontsWithoutWriting);
#endif
}

TFontConfigReady::~TFontConfigReady()
{
    Join();
}

void TFontConfigReady::Join()
{
    if (Reader.joinable())
        Reader.join();
}
