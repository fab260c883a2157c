#include "card/card_command.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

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

// Writes the whole text and flushes it, so that a full disk, a closed stream
// or a pipe without a reader is noticed here and not lost at exit. Throws
// std::runtime_error with the system's reason when it gave one: a stream
// keeps none, but errno still holds it right after the failed write.
void writeOutput(std::ostream& out, std::string_view text) {
  errno = 0;
  out << text;
  out.flush();
  if (out) return;
  const int reason = errno;
  throw std::runtime_error(reason == 0 ? std::string("cannot write the output")
                                       : std::string("cannot write the output: ") + std::strerror(reason));
}

void showReading(const CardArguments& arguments, std::ostream& out) {
  const ReadingCard card = runReading(arguments.name, arguments.date);
  switch (arguments.output) {
    case CardOutput::Text: writeOutput(out, readingText(card)); break;
    case CardOutput::Json: writeOutput(out, readingJson(card.state)); break;
    case CardOutput::Pictures: writeCardPictures(card, arguments.pictureDirectory); break;
  }
}

void answer(const CardArguments& arguments, std::ostream& out) {
  switch (arguments.request) {
    case CardRequest::Reading: showReading(arguments, out); break;
    case CardRequest::Help: writeOutput(out, cardHelp()); break;
    case CardRequest::Version: writeOutput(out, cardVersion()); break;
  }
}

}  // namespace

int runCardCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& errors) {
  try {
    answer(parseCardArguments(arguments), out);
    return kDone;
  } catch (const UsageError& error) {
    errors << "numerology-card: " << error.what() << "\n";
    return kWrongArgument;
  } catch (const std::exception& error) {
    errors << "numerology-card: " << error.what() << "\n";
    return kWritingFailed;
  }
}

}  // namespace numerology
