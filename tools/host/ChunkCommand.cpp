/*
 * Makes a new instance, applies the given settings and saves one of its chunks to a file. The ID
 * is parsed before the plug-in is loaded, so a malformed one costs no load.
 */
#include "Commands.h"

#include "FourCC.h"
#include "HostInstance.h"
#include "LoadedPlugIn.h"
#include "PendingFile.h"
#include "PrintableText.h"
#include "StartingSettings.h"

#include <cstdio>

void runChunk(const std::string& bundle, const std::string& chunkID, const std::string& output,
              const std::vector<std::string>& settings, bool tokenTask)
{
    const uint32_t id = parseFourCC(chunkID);
    PendingFile file(output);
    LoadedPlugIn plugIn(bundle);
    HostInstance instance(plugIn, tokenTask);
    instance.setSampleRate(kInstanceSampleRate);
    applyStartingSettings(instance, /*loadState=*/"", settings);
    instance.idle();
    const std::vector<uint8_t> record = instance.chunk(id);
    file.write(record);
    // Committed only after the chunk was obtained and written, so an earlier failure never gets
    // this far.
    file.commit();
    std::printf("wrote chunk %s, %zu bytes, to '%s'\n", quotedFourCC(id).c_str(), record.size(),
                printableText(output).c_str());
}
