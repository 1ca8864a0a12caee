/*
 * Routes messages through one event channel per (message, parameter) pair, kept in a map shared by
 * the whole program. Subscribing creates the channel on first use, and both send calls pack their
 * arguments and pass them to Deliver, which raises the matching channels. Addressed sends use the
 * same channels as plain ones, and the filtering by target happens inside the listener.
 */
#include "engine/quests/MessageBus.h"

namespace hb {

const int32_t* MessageArgs::FirstInt() const noexcept {
    // Null for an empty list and also when the first value has another type: a float 3.0 is not
    // converted.
    return values.empty() ? nullptr : std::get_if<int32_t>(&values.front());
}

std::map<std::pair<std::string, std::string>, std::unique_ptr<MessageBus::Channel>>& MessageBus::Channels() {
    // Channels are never erased: an event being raised must not be freed under its walk.
    static std::map<std::pair<std::string, std::string>, std::unique_ptr<Channel>> channels;
    return channels;
}

MessageSubscription MessageBus::AddListener(const std::string& message, const std::string& parameter,
                                            MessageHandler handler) {
    auto& channel = Channels()[{message, parameter}];
    if (!channel) channel = std::make_unique<Channel>();
    return MessageSubscription{message, parameter, channel->Subscribe(std::move(handler))};
}

void MessageBus::RemoveListener(MessageSubscription& subscription) {
    // Clearing the subscription at the end makes a second removal return here.
    if (!subscription.IsSet()) return;
    auto it = Channels().find({subscription.message, subscription.parameter});
    if (it != Channels().end()) it->second->Unsubscribe(subscription.token);
    subscription = {};
}

MessageSubscription MessageBus::AddTargetListener(Object& target, const std::string& message,
                                                  const std::string& parameter, MessageHandler handler) {
    return AddListener(message, parameter, [addressee = Ref<Object>(&target), handler = std::move(handler)](const MessageArgs& args) {
        // The first test keeps an empty addressee from matching the empty target of an unaddressed
        // send.
        if (addressee && args.target == addressee) handler(args);
    });
}

void MessageBus::SendMessage(Object* sender, const std::string& message, const std::string& parameter,
                             std::vector<MessageValue> values) {
    Deliver(MessageArgs{Ref<Object>(sender), Ref<Object>(), message, parameter, std::move(values)});
}

void MessageBus::SendMessageTo(Object* sender, Object* target, const std::string& message,
                               const std::string& parameter, std::vector<MessageValue> values) {
    // Listeners added with plain AddListener hear this too; the target only narrows those added
    // with AddTargetListener.
    Deliver(MessageArgs{Ref<Object>(sender), Ref<Object>(target), message, parameter, std::move(values)});
}

void MessageBus::Deliver(const MessageArgs& args) {
    const std::string& message = args.message;
    const std::string& parameter = args.parameter;
    auto& channels = Channels();
    // Look both channels up before raising: a listener may add channels meanwhile, and the
    // map's nodes stay where they are.
    Channel* exact = nullptr;
    Channel* any = nullptr;
    if (auto it = channels.find({message, parameter}); it != channels.end()) exact = it->second.get();
    // An empty parameter already found this channel as the exact one, and a second lookup would
    // deliver twice. A send of ("Get", "Well") raises ("Get", "Well") first, then ("Get", "").
    if (!parameter.empty())
        if (auto it = channels.find({message, std::string()}); it != channels.end()) any = it->second.get();
    if (exact) exact->Raise(args);
    if (any) any->Raise(args);
}

int MessageBus::ListenerCount(const std::string& message, const std::string& parameter) {
    // Uses find, so asking creates no channel. The count covers this exact pair and leaves out
    // empty-parameter listeners that would also hear the message.
    auto it = Channels().find({message, parameter});
    return it == Channels().end() ? 0 : it->second->SubscriberCount();
}

}  // namespace hb
