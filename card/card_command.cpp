#include "card/card_command.h"

#include <exception>

#include "card/card_arguments.h"
#include "card/card_json.h"
#include "card/card_pictures.h"
#include "card/card_text.h"
#include "card/reading_card.h"

namespace numerology {

namespace {

constexpr int kDone = 0;
constexpr int kWritingFailed = 1;
constexpr int kWrongArgument = 2;

void showReading(const CardArguments& arguments, std::ostream& out) {
  const ReadingCard card = runReading(arguments.name, arguments.date);
  switch (arguments.output) {
    case CardOutput::Text: out << readingText(card); break;
    case CardOutput::Json: out << readingJson(card.state); break;
    case CardOutput::Pictures: writeCardPictures(card, arguments.pictureDirectory); break;
  }
}

}  // namespace

int runCardCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& errors) {
  try {
    const CardArguments parsed = parseCardArguments(arguments);
    if (parsed.help) {
      out << cardHelp();
      return kDone;
    }
    showReading(parsed, out);
    out.flush();
    return out ? kDone : kWritingFailed;
  } catch (const UsageError& error) {
    errors << "numerology-card: " << error.what() << "\n";
    return kWrongArgument;
  } catch (const std::exception& error) {
    errors << "numerology-card: " << error.what() << "\n";
    return kWritingFailed;
  }
}

}  // namespace numerology
