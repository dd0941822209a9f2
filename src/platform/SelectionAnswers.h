#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

struct xcb_connection_t;

// The answers to selection requests in the plain text this program serves, written into
// the requestor's property: the same for the program's own clipboard owner and for the
// selections Qt serves, which must never see a MULTIPLE request (Qt 6.4 overruns an
// array on a list of odd length, and reads the list a second time).
class SelectionAnswers {
public:
    // Interns the atoms it answers with; isReady() tells whether the server named them.
    explicit SelectionAnswers(xcb_connection_t* connection);

    bool isReady() const { return m_ready; }
    uint32_t multiple() const { return m_atoms[Multiple]; }
    // The plain-text formats, as a list of the formats offered names them.
    std::vector<uint32_t> textTargets() const;

    // Writes the text in the format the target names: UTF-8 for UTF8_STRING, TEXT and
    // the text/plain types, Latin-1 for STRING. False for any other target, for a text
    // beyond the largest request (it is refused, not cut) and where the property could
    // not be written.
    bool writeText(const QByteArray& utf8, uint32_t requestor, uint32_t target, uint32_t property) const;
    // Answers MULTIPLE from one read of the requestor's list of pairs of a target and a
    // property: each pair goes to answerPair, which writes its property; a pair it
    // refuses, or one asking for MULTIPLE again, gets None for its property, and the list
    // is written back. False where the list is refused as a whole: not one of whole
    // 32-bit pairs, or longer than any program asks.
    bool answerMultiple(uint32_t requestor, uint32_t property,
                        const std::function<bool(uint32_t target, uint32_t property)>& answerPair) const;
    // False where the requestor, or the property it named, is gone or refused meanwhile.
    bool write(uint32_t requestor, uint32_t property, uint32_t type, uint8_t format, uint32_t count,
               const void* data) const;

private:
    enum Atom { Multiple, AtomPair, Utf8String, PlainUtf8, PlainUtf8Capitals, Plain, String, Text, AtomCount };

    xcb_connection_t* m_connection;
    uint32_t m_atoms[AtomCount] = {};
    uint32_t m_maxPropertyBytes = 0;
    bool m_ready = false;
};
