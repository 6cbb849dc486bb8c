/*
 * Goes through the message list and, at the first message of each file-based source, opens that
 * file and feeds its text to the list. Messages without a source, or not about a file, are passed
 * over.
 */
#include "foundation/messages/file_positions.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "foundation/messages/character_source.h"

namespace vessaro {

void FeedFilePositions(IqsProcessingMessages* messages) {
    if (!messages) return;
    std::vector<std::string> fed;
    for (int i = 0; i < messages->Count(); ++i) {
        IntfPtr<IqsSourceInfo> info = messages->GetMessage(i)->GetSourceInfo();
        if (!info || !info->IsFileBased()) continue;
        const std::string name = info->GetName();
        if (std::find(fed.begin(), fed.end(), name) != fed.end()) continue;
        // Noted before the read, so a file that fails is not tried again for its next message.
        fed.push_back(name);
        try {
            IntfPtr<Iqs_CharacterSource> source(new Tqs_FilemappedCharacterSource(name));
            source->FeedTo(messages);
        } catch (const std::exception&) {
            // Gone meanwhile, or never readable.
        }
    }
}

}  // namespace vessaro
