#include "platform/SelectionAnswers.h"

#include "platform/XcbReply.h"

#include <QString>

#include <xcb/xcb.h>

#include <cstring>
#include <iterator>

namespace {

constexpr const char* kAtomNames[] = {"MULTIPLE",
                                      "ATOM_PAIR",
                                      "UTF8_STRING",
                                      "text/plain;charset=utf-8",
                                      "text/plain;charset=UTF-8",
                                      "text/plain",
                                      "STRING",
                                      "TEXT"};

// The most atoms a MULTIPLE list may hold: far more than any program asks for at once.
constexpr uint32_t kMostAtoms = 1024;

}

SelectionAnswers::SelectionAnswers(xcb_connection_t* connection)
    : m_connection(connection)
{
    static_assert(std::size(kAtomNames) == AtomCount);
    xcb_intern_atom_cookie_t cookies[AtomCount];
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
    m_ready = true;
    for (int i = 0; i < AtomCount; ++i) {
        const auto reply = ownedReply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        m_ready = m_ready && reply;
        m_atoms[i] = reply ? reply->atom : XCB_NONE;
    }
    // A ChangeProperty request's header takes 24 bytes of the largest request.
    m_maxPropertyBytes = xcb_get_maximum_request_length(connection) * 4 - 24;
}

std::vector<uint32_t> SelectionAnswers::textTargets() const
{
    return {m_atoms[Utf8String], m_atoms[PlainUtf8], m_atoms[Plain], m_atoms[String], m_atoms[Text]};
}

SelectionAnswers::SentWrite SelectionAnswers::sendText(const QByteArray& utf8, uint32_t requestor, uint32_t target,
                                                       uint32_t property) const
{
    QByteArray data = utf8;
    uint32_t type = target;
    if (target == m_atoms[String])
        data = QString::fromUtf8(utf8).toLatin1();
    else if (target == m_atoms[Text])
        type = m_atoms[Utf8String];
    else if (target != m_atoms[Utf8String] && target != m_atoms[PlainUtf8] && target != m_atoms[PlainUtf8Capitals]
             && target != m_atoms[Plain])
        return std::nullopt;
    if (uint32_t(data.size()) > m_maxPropertyBytes)
        return std::nullopt;
    return send(requestor, property, type, 8, uint32_t(data.size()), data.constData());
}

std::optional<std::vector<uint32_t>>
SelectionAnswers::answerMultiple(uint32_t requestor, uint32_t property,
                                 const std::function<SentWrite(uint32_t target, uint32_t property)>& sendPair) const
{
    // Read once: the requestor, or any other client, may change the list meanwhile, and
    // only the list read is answered. Xt types the list with the name of its property
    // rather than ATOM_PAIR, so the type is not asked.
    const auto list = ownedReply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMostAtoms),
        nullptr));
    if (!list || list->format != 32 || list->bytes_after != 0)
        return std::nullopt;
    const int length = xcb_get_property_value_length(list.get()) / 4;
    if (length % 2 != 0)
        return std::nullopt;
    const auto* atoms = static_cast<const uint32_t*>(xcb_get_property_value(list.get()));
    std::vector<uint32_t> pairs(atoms, atoms + length);
    std::vector<SentWrite> sent;
    sent.reserve(pairs.size() / 2);
    for (int i = 0; i < length; i += 2)
        sent.push_back(pairs[i] == m_atoms[Multiple] ? std::nullopt : sendPair(pairs[i], pairs[i + 1]));
    std::vector<uint32_t> answered;
    for (int i = 0; i < length; i += 2) {
        if (written(sent[i / 2]))
            answered.push_back(pairs[i]);
        else
            pairs[i + 1] = XCB_NONE;
    }
    if (!write(requestor, property, m_atoms[AtomPair], 32, uint32_t(pairs.size()), pairs.data()))
        return std::nullopt;
    return answered;
}

SelectionAnswers::SentWrite SelectionAnswers::send(uint32_t requestor, uint32_t property, uint32_t type,
                                                   uint8_t format, uint32_t count, const void* data) const
{
    return xcb_change_property_checked(m_connection, XCB_PROP_MODE_REPLACE, requestor, property, type, format, count,
                                       data)
        .sequence;
}

bool SelectionAnswers::written(SentWrite write) const
{
    return write && !ownedReply(xcb_request_check(m_connection, xcb_void_cookie_t{*write}));
}
