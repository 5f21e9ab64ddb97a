/*
 * Runs each GET as a job that passes from the calling thread to a worker and back. get() lists the
 * job and starts its thread, run() does the transfer and fills the result, and deliver() takes
 * finished jobs off the list, joins their threads and calls the callbacks. The mutex guards the
 * list alone; a result is handed over by the job's finished flag, which the worker sets last.
 * shutdown() raises a flag that the transfers poll, then joins them without calling any callback.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>

namespace eng::net {

// Shared by the list and the worker's lambda, so it lives until both let go. Until finished is
// true, result and dateHeader belong to the worker.
struct Web::Job {
  std::string url;
  std::function<void(const WebResult&)> done;
  WebResult result;
  std::string dateHeader;
  std::atomic<bool> finished{false};
  std::thread thread;
};

namespace {

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};
// The local static is built once however many Web objects exist, and the constructor calls this
// before its object can start a worker.
void curlOnce() { static CurlGlobal g; }

// libcurl takes any return but the full byte count as a write error, so the dropped body is
// reported as consumed.
size_t discard(char*, size_t size, size_t n, void*) { return size * n; }

size_t header(char* data, size_t size, size_t n, void* user) {
  const size_t len = size * n;
  std::string line(data, len);
  if (line.size() > 5 && strncasecmp(line.c_str(), "Date:", 5) == 0) {
    // Each answer in a redirect chain passes through here, so the last Date header wins.
    std::string v = line.substr(5);
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.erase(v.begin());
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.pop_back();
    *static_cast<std::string*>(user) = v;
  }
  return len;
}

// How often a waiting transfer looks at the quit flag.
constexpr int kAbortCheckMs = 50;

}  // namespace

Web::Web() { curlOnce(); }
Web::~Web() { shutdown(); }

std::time_t Web::ParseHttpDate(const std::string& text) {
  if (text.empty()) return 0;
  const time_t t = curl_getdate(text.c_str(), nullptr);
  return t < 0 ? 0 : t;
}

void Web::get(const std::string& url, std::function<void(const WebResult&)> done) {
  auto job = std::make_shared<Job>();
  job->url = url;
  job->done = std::move(done);
  if (url == "none" || url.empty()) {
    // The result keeps its default kind, ConnectionError. No thread is started, which is why
    // deliver() and shutdown() test joinable() first.
    job->result.error = "No address to probe";
    job->finished = true;
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(job);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(job);
  }
  job->thread = std::thread([this, job] { run(job); });
}

void Web::run(std::shared_ptr<Job> job) {
  CURL* c = curl_easy_init();
  if (!c) {
    job->result.error = "Cannot start a web request";
    job->finished = true;
    return;
  }
  char err[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_URL, job->url.c_str());
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, kTimeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  // Without this libcurl may use signals for name lookup timeouts, which is unsafe with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &job->dateHeader);
  // Driven through a multi handle so the wait wakes every few tens of milliseconds: a quit
  // aborts the transfer at once instead of at libcurl's next progress call.
  CURLM* m = curl_multi_init();
  curl_multi_add_handle(m, c);
  CURLcode code = CURLE_OK;
  bool aborted = false;
  for (int running = 1; running;) {
    if (abort_) {
      aborted = true;
      break;
    }
    if (curl_multi_perform(m, &running) != CURLM_OK) break;
    if (running) curl_multi_poll(m, nullptr, 0, kAbortCheckMs, nullptr);
  }
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(m, &left))
    if (msg->msg == CURLMSG_DONE) code = msg->data.result;
  // The loop was left before the transfer ended, so no DONE message came and code still reads
  // CURLE_OK.
  if (aborted) code = CURLE_ABORTED_BY_CALLBACK;
  curl_multi_remove_handle(m, c);
  curl_multi_cleanup(m);
  WebResult& r = job->result;
  if (code == CURLE_OK) {
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    // Any answer is a connection; an error status is a protocol error, as the platform reports it.
    r.result = r.status >= 400 ? WebResult::Kind::ProtocolError : WebResult::Kind::Success;
    if (r.status >= 400) r.error = "HTTP/1.1 " + std::to_string(r.status);
  } else {
    r.result = WebResult::Kind::ConnectionError;
    r.error = err[0] ? err : curl_easy_strerror(code);
  }
  r.date = ParseHttpDate(job->dateHeader);
  curl_easy_cleanup(c);
  job->finished = true;
}

void Web::deliver() {
  std::vector<std::shared_ptr<Job>> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < jobs_.size();) {
      if (jobs_[i]->finished) {
        done.push_back(jobs_[i]);
        jobs_.erase(jobs_.begin() + long(i));
      } else {
        ++i;
      }
    }
  }
  // Callbacks run with the mutex released, so one may call get() or pending() without a deadlock.
  for (auto& j : done) {
    if (j->thread.joinable()) j->thread.join();
    if (j->done) j->done(j->result);
  }
}

int Web::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return int(jobs_.size());
}

int Web::running() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const auto& j : jobs_) n += !j->finished;
  return n;
}

void Web::shutdown() {
  abort_ = true;
  std::vector<std::shared_ptr<Job>> all;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    all.swap(jobs_);
  }
  for (auto& j : all)
    if (j->thread.joinable()) j->thread.join();
  // Lowered only after the joins, or a worker could miss the abort; from here get() works again.
  abort_ = false;
}

}  // namespace eng::net
