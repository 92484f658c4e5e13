#include "FontConfigReady.h"

#ifdef TEMPERAMENT_WITH_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

TFontConfigReady::TFontConfigReady()
{
#ifdef TEMPERAMENT_WITH_FONTCONFIG
    // The same initialisation Qt asks for first; done once per process, so
    // Qt's own call then finds it done.
    Reader = std::thread([] { FcInit(); });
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
