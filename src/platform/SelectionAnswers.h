#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct xcb_connection_t;

// The answers to selection requests in the plain text this program serves, written into
// the requestor's property: the same for the program's own clipboard owner and for the
// selections Qt serves, which must never see a MULTIPLE request (Qt 6.4 overruns an
// array on a list of odd length, and reads the list a second time).
//
// Writes are sent first and checked after: a list of many pairs then waits for the
// server once rather than once for each pair.
class SelectionAnswers {
public:
    // A property write sent to the server and not yet checked: the request's sequence
    // number; nothing where the write was refused before it was sent.
    using SentWrite = std::optional<unsigned int>;

    // Interns the atoms it answers with; isReady() tells whether the server named them.
    explicit SelectionAnswers(xcb_connection_t* connection);

    bool isReady() const { return m_ready; }
    uint32_t multiple() const { return m_atoms[Multiple]; }
    // The plain-text formats, as a list of the formats offered names them.
    std::vector<uint32_t> textTargets() const;

    // Sends the text in the format the target names: UTF-8 for UTF8_STRING, TEXT and the
    // text/plain types, Latin-1 for STRING. Nothing for any other target and for a text
    // beyond the largest request (it is refused, not cut).
    SentWrite sendText(const QByteArray& utf8, uint32_t requestor, uint32_t target, uint32_t property) const;
    SentWrite send(uint32_t requestor, uint32_t property, uint32_t type, uint8_t format, uint32_t count,
                   const void* data) const;
    // Whether the server wrote it: false where it was never sent, or where the requestor,
    // or the property it named, is gone or refused meanwhile. Asked in the order sent, the
    // first waits for the server, the rest are known by then.
    bool written(SentWrite write) const;
    bool write(uint32_t requestor, uint32_t property, uint32_t type, uint8_t format, uint32_t count,
               const void* data) const
    {
        return written(send(requestor, property, type, format, count, data));
    }

    // Answers MULTIPLE from one read of the requestor's list of pairs of a target and a
    // property: each pair goes to sendPair, which sends the write of its property; a pair
    // it refuses, one whose write failed, or one asking for MULTIPLE again, gets None for
    // its property, and the list is written back. The targets answered, in the list's
    // order; nothing where the list is refused as a whole: not one of whole 32-bit pairs,
    // longer than any program asks, or not to be written back.
    std::optional<std::vector<uint32_t>>
    answerMultiple(uint32_t requestor, uint32_t property,
                   const std::function<SentWrite(uint32_t target, uint32_t property)>& sendPair) const;

private:
    enum Atom { Multiple, AtomPair, Utf8String, PlainUtf8, PlainUtf8Capitals, Plain, String, Text, AtomCount };

    xcb_connection_t* m_connection;
    uint32_t m_atoms[AtomCount] = {};
    uint32_t m_maxPropertyBytes = 0;
    bool m_ready = false;
};
