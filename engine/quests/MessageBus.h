#pragma once
// The message bus of the quest kit: senders post a message name with a parameter and a
// list of values; listeners subscribe to a (message, parameter) pair and hear every
// message sent with exactly that pair. A listener subscribed with an empty parameter hears
// the message whatever its parameter.
//
// Delivery is synchronous, in subscription order, on the main thread. Listeners may
// subscribe and unsubscribe during a delivery under the rules of engine/base/Event.h: a
// new listener first hears the next message, a removed one is skipped at once.
// Subscribers undo their subscriptions when they are disabled or destroyed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"

namespace hb {

using MessageValue = std::variant<int32_t, float, bool, std::string, Ref<Object>>;

struct MessageArgs {
    Ref<Object> sender;  // may be empty
    Ref<Object> target;  // empty unless the send was addressed
    std::string message;
    std::string parameter;
    std::vector<MessageValue> values;

    // The first value when it holds an integer.
    [[nodiscard]] const int32_t* FirstInt() const noexcept;
};

using MessageHandler = std::function<void(const MessageArgs&)>;

// A subscription, for unsubscribing later.
struct MessageSubscription {
    std::string message;
    std::string parameter;
    EventToken token = 0;
    [[nodiscard]] bool IsSet() const noexcept { return token != 0; }
};

class MessageBus {
public:
    static MessageSubscription AddListener(const std::string& message, const std::string& parameter,
                                           MessageHandler handler);
    // Hears only the sends addressed to `target`.
    static MessageSubscription AddTargetListener(Object& target, const std::string& message,
                                                 const std::string& parameter, MessageHandler handler);
    // Removes the subscription (if it is still there) and clears it.
    static void RemoveListener(MessageSubscription& subscription);
    static void SendMessage(Object* sender, const std::string& message, const std::string& parameter,
                            std::vector<MessageValue> values = {});
    static void SendMessageTo(Object* sender, Object* target, const std::string& message,
                              const std::string& parameter, std::vector<MessageValue> values = {});
    [[nodiscard]] static int ListenerCount(const std::string& message, const std::string& parameter);

private:
    using Channel = Event<const MessageArgs&>;
    static void Deliver(const MessageArgs& args);
    static std::map<std::pair<std::string, std::string>, std::unique_ptr<Channel>>& Channels();
};

}  // namespace hb
