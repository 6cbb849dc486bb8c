/*
 * Looks words up in a map filled at construction; "NOTE" finds "Note", and an unknown word comes
 * back unchanged.
 */
#include "output/styling/nl_dictionary.h"

namespace vessaro {

TqsQ4RDictionary::TqsQ4RDictionary() {
    for (const char* word : {"Note", "Tip", "Warning"}) entries_.emplace(word, word);
}

std::string TqsQ4RDictionary::Translate(const std::string& word) {
    const auto found = entries_.find(word);
    return found == entries_.end() ? word : found->second;
}

}  // namespace vessaro
