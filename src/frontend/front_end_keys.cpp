// The front-end keys (F5, F9, F4) and their confirmation line, as every front end has them
// from the session; apart from frontend.cpp, so that the browser's build has them too.
#include <algorithm>

#include "frontend/frontend.h"
#include "frontend/session.h"

namespace frontend {

bool FrontEnd::ClaimKey(machine::Machine& machine, machine::Key key) {
  return session_ != nullptr && session_->ClaimKey(machine, key);
}

std::string FrontEnd::Notice() const { return session_ ? session_->Notice() : std::string(); }

uint64_t FrontEnd::NoticeNumber() const { return session_ ? session_->NoticeNumber() : 0; }

int FrontEnd::NoticeTimeoutMs() const { return session_ ? session_->NoticeMillisecondsLeft() : -1; }

int FrontEnd::UntilNoticeChanges(int timeout_ms) const {
  int notice = NoticeTimeoutMs();
  if (notice < 0) return timeout_ms;
  return timeout_ms < 0 ? notice : std::min(timeout_ms, notice);
}

}  // namespace frontend
