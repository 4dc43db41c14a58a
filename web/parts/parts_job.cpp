/*
 * Checks a parts list in passes, reading the panel's choices as velmora-check's options.
 * PartsListJob only forwards to Passes, which holds the state. The whole-list survey runs first,
 * as many passes as it asks for. Its findings then go into the options, and the check is built
 * from them. The check writes through ChunkOutput, and its row problems go to the user in the
 * page's words. Ending in any way clears both survey and check, so wantsPass() turns false and
 * outcome() holds the status.
 */
#include "parts_job.h"

#include <optional>
#include <string>
#include <utility>

#include "cell_number.h"
#include "check_messages.h"
#include "option_texts.h"
#include "whole_input_survey.h"

namespace velmora::web {
namespace {

// Large enough that the page gets few messages, small enough to count for
// nothing in its memory.
constexpr std::size_t kChunkSize = std::size_t{1} << 20;

// velmora-check's option for the ambient temperature, and the page's field for it.
constexpr std::string_view kAmbientOption = "avec --tamb";
constexpr std::string_view kAmbientField =
    "dans le champ « Température ambiante » du panneau, sous le choix du fichier";

// A message of velmora-check's in the page's words.
std::string inPageWords(std::string message) {
  // Only the first mention of the option is replaced.
  if (const auto at = message.find(kAmbientOption); at != std::string::npos)
    message.replace(at, kAmbientOption.size(), kAmbientField);
  return message;
}

// The options the panel's choices stand for; nothing, the user told why, when a
// field holds what is no value for it.
std::optional<parts::CheckOptions> optionsOf(const PanelChoices& choices, const MessageSink& tell) {
  using namespace velmora::parts;
  CheckOptions options;
  // tamb is set only when the text reads as degrees, so a non-blank text that does not read, such
  // as "abc", leaves tamb empty and is refused below.
  if (!isBlankCell(choices.ambient)) options.tamb = degreesOfText(choices.ambient);
  if (!isBlankCell(choices.ambient) && !options.tamb) {
    tell("« " + std::string(choices.ambient) +
         " » n'est pas une température ambiante : saisissez un nombre de degrés Celsius, "
         "par exemple 25, ou videz le champ ; rien n'est écrit");
    return std::nullopt;
  }
  // A blank margin field keeps the default SafetyMargin(); a typed one must read as a margin.
  const auto margin = isBlankCell(choices.margin) ? SafetyMargin() : marginOfText(choices.margin);
  if (!margin) {
    tell("« " + std::string(choices.margin) +
         " » n'est pas une marge : saisissez dans le champ « Marge sous Tjmax » un nombre de "
         "degrés Celsius, 0 ou plus, par exemple 10, ou videz le champ ; rien n'est écrit");
    return std::nullopt;
  }
  options.margin = *margin;
  options.limits = choices.limits;
  // The panel offers only the separators velmora-check knows, and nothing to find it.
  if (!choices.separator.empty()) options.separator = separatorOfName(choices.separator);
  return options;
}

}  // namespace

// The passes over the list: those of the survey of the whole list, then the check's.
class PartsListJob::Passes {
 public:
  Passes(std::string name, const PanelChoices& choices, ChunkSink write, MessageSink tell)
      : name_(std::move(name)), output_(std::move(write), kChunkSize), tell_(std::move(tell)) {
    const auto options = optionsOf(choices, tell_);
    // On refused choices neither survey_ nor check_ is made, so wantsPass() is false from the
    // start and velmora_parts_job_start returns 0.
    if (!options) return;
    options_ = *options;
    survey_.emplace(options_);
  }

  bool wantsPass() const { return survey_ || check_; }
  bool checking() const { return check_.has_value(); }
  const PartsListOutcome& outcome() const { return outcome_; }

  bool feed(std::string_view bytes) {
    // During the survey, its own answer says whether this pass needs more of the list.
    if (survey_) return survey_->feed(bytes);
    // After the job ended or was refused there is nothing to feed.
    if (!check_) return false;
    try {
      check_->feed(bytes);
      return true;
    } catch (const parts::InputError& error) {
      refuse(parts::unusableInputMessage(name_, error));
      return false;
    }
  }

  void endOfPass(bool readFailed) {
    // A failed read ends the job whichever pass it was in, with an empty summary.
    if (readFailed) {
      endWith(parts::checkEnding(name_, {}, true));
    } else if (survey_) {
      endSurveyPass();
    } else if (check_) {
      endCheck();
    }
  }

 private:
  void endSurveyPass() {
    survey_->endOfPass();
    // The survey may want the list once more from its start; the check waits until it is done.
    if (survey_->wantsPass()) return;
    // The survey's findings are written into options_, which are then moved into the check.
    survey_->findingsInto(options_);
    survey_.reset();
    check_.emplace(
        std::move(options_), [this](std::string_view bytes) { output_.write(bytes); },
        [this](std::string_view problem) { tellUser(parts::rowProblemMessage(name_, problem)); });
  }

  void endCheck() {
    try {
      // The last short chunk goes out only once the check finished without an input error; a throw
      // leaves it unsent and the outcome NothingWritten.
      outcome_.summary = check_->finish();
      output_.finish();
    } catch (const parts::InputError& error) {
      refuse(parts::unusableInputMessage(name_, error));
      return;
    }
    endWith(parts::checkEnding(name_, outcome_.summary, false));
  }

  void endWith(const parts::CheckEnding& ending) {
    outcome_.status = ending.status;
    if (!ending.message.empty()) tellUser(ending.message);
    // With both cleared, wantsPass() and checking() are false, and feed() refuses more bytes.
    survey_.reset();
    check_.reset();
  }

  void refuse(const std::string& why) {
    endWith(parts::CheckEnding{parts::ExitStatus::NothingWritten, why});
  }

  void tellUser(const std::string& message) { tell_(inPageWords(message)); }

  std::string name_;
  ChunkOutput output_;
  MessageSink tell_;
  parts::CheckOptions options_;
  std::optional<parts::WholeInputSurvey> survey_;
  std::optional<parts::PartsCheck> check_;
  PartsListOutcome outcome_;
};

PartsListJob::PartsListJob(std::string name, const PanelChoices& choices, ChunkSink write,
                           MessageSink tell)
    : passes_(
          std::make_unique<Passes>(std::move(name), choices, std::move(write), std::move(tell))) {}

PartsListJob::~PartsListJob() = default;

bool PartsListJob::wantsPass() const { return passes_->wantsPass(); }
bool PartsListJob::checking() const { return passes_->checking(); }
bool PartsListJob::feed(std::string_view bytes) { return passes_->feed(bytes); }
void PartsListJob::endOfPass(bool readFailed) { passes_->endOfPass(readFailed); }
const PartsListOutcome& PartsListJob::outcome() const { return passes_->outcome(); }

}  // namespace velmora::web
