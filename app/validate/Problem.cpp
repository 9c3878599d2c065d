/*
 * Collects problems without repeats and splits loader messages into file, field and reason. The
 * most specific message form is tried first, and whatever fits none is still kept, under a
 * placeholder file name.
 */
#include "app/validate/Problem.h"

#include <algorithm>

namespace validate {

void Problems::add(Problem p) {
    if (std::find(m_all.begin(), m_all.end(), p) != m_all.end()) return;
    m_all.push_back(std::move(p));
}

void Problems::addLoaderMessage(const std::string& message, const std::string& root) {
    std::string text = message;
    // The closing slash keeps root "/data" from cutting into "/data2/a.json".
    const std::string prefix = root.empty() || root.back() == '/' ? root : root + "/";
    if (!prefix.empty() && text.rfind(prefix, 0) == 0) text = text.substr(prefix.size());
    // Loaders write "file: field 'F': reason"; some write "file: reason".
    const std::size_t fieldAt = text.find(": field '");
    if (fieldAt != std::string::npos) {
        // 9 is the length of ": field '". From "a.json: field 'X.Y': bad" come a.json, X.Y and
        // bad.
        const std::size_t nameAt = fieldAt + 9;
        const std::size_t close = text.find("': ", nameAt);
        if (close != std::string::npos) {
            add(text.substr(0, fieldAt), text.substr(nameAt, close - nameAt), text.substr(close + 3));
            return;
        }
    }
    const std::size_t colon = text.find(": ");
    if (colon == std::string::npos) {
        add("(content)", "(root)", text);
        return;
    }
    // "file: Field.Path: reason": a field is one word.
    const std::string rest = text.substr(colon + 2);
    const std::size_t next = rest.find(": ");
    // "a.json: X.Y: bad" has the field X.Y; in "a.json: cannot open: denied" the middle part has a
    // space, so it stays in the reason.
    if (next != std::string::npos && next > 0 && rest.substr(0, next).find(' ') == std::string::npos) {
        add(text.substr(0, colon), rest.substr(0, next), rest.substr(next + 2));
        return;
    }
    add(text.substr(0, colon), "(root)", rest);
}

} // namespace validate
