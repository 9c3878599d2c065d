/*
 * Runs HTTP requests on one worker thread and hands the results back on the thread that calls
 * poll(). A Job travels from m_inbox to the worker's own running list and on to m_done, and
 * m_mutex guards both queues. send() and poll() change m_pending without a lock, so they must be
 * called from the same thread. curl_multi_wakeup cuts the worker's sleep short when a job arrives
 * or the client is being destroyed.
 */
#include "backends/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

// One request, from send() to its callback. curl keeps raw pointers to the job, its body and its
// error buffer, so the job must stay at one address while the easy handle lives. Holding it by
// unique_ptr lets it change queues without moving in memory.
struct CurlHttpClient::Job {
    HttpRequest request;
    HttpCallback done;
    HttpResult result;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

std::once_flag g_curlInit;

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<CurlHttpClient::Job*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never grows past the limit: with maxBody 100 and 90
    // bytes held, a block of 20 is refused whole.
    if (job->result.body.size() + n > job->maxBody) {
        job->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    job->result.body.append(data, n);
    return n;
}

std::string statusText(long status) {
    switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Error";
    }
}

} // namespace

CurlHttpClient::CurlHttpClient(CurlHttpSettings settings) : m_settings(settings) {
    // curl's global set-up is shared by the whole process, so the flag lets only the first client
    // run it.
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
    // Started last, because run() uses m_multi straight away.
    m_worker = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // Without the wakeup the worker could sleep up to 200 ms before it sees m_stop. The join has
    // to precede the cleanup, since run() still detaches its handles from m_multi on the way out.
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    m_worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void CurlHttpClient::send(HttpRequest request, HttpCallback done) {
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->done = std::move(done);
    job->maxBody = m_settings.maxBodyBytes;
    ++m_pending;
    {
        std::lock_guard lock(m_mutex);
        m_inbox.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void CurlHttpClient::poll() {
    std::deque<std::unique_ptr<Job>> finished;
    {
        std::unique_lock lock(m_mutex);
        if (m_settings.awaitAnswersInPoll && m_pending > 0) {
            // One second more than a single request may take: 11000 ms with the defaults. wait_for
            // releases m_mutex while it sleeps, which lets the worker fill m_done. If the limit
            // runs out, the finished jobs are delivered and the others stay for a later poll().
            const auto limit = std::chrono::milliseconds(m_settings.totalTimeoutMs + 1000);
            m_finished.wait_for(lock, limit, [this] { return m_done.size() >= m_pending; });
        }
        // The queue is emptied under the lock but the callbacks run after it is released, so a
        // callback may call send() without blocking on m_mutex.
        finished.swap(m_done);
    }
    for (auto& job : finished) {
        // Lowered before the callback, so pending() called from inside it no longer counts this
        // request.
        --m_pending;
        if (job->done) job->done(job->result);
    }
}

std::size_t CurlHttpClient::pending() const { return m_pending; }

void CurlHttpClient::run() {
    auto* multi = static_cast<CURLM*>(m_multi);
    std::vector<std::unique_ptr<Job>> running;
    for (;;) {
        std::deque<std::unique_ptr<Job>> incoming;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop) break;
            incoming.swap(m_inbox);
        }
        for (auto& job : incoming) {
            CURL* e = curl_easy_init();
            job->easy = e;
            curl_easy_setopt(e, CURLOPT_URL, job->request.url.c_str());
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            // Keeps curl from using signals for its time-outs, which would be unsuitable off the
            // main thread.
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, m_settings.connectTimeoutMs);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, m_settings.totalTimeoutMs);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->errorBuffer);
            curl_easy_setopt(e, CURLOPT_PRIVATE, job.get());
            // Any other method goes out as curl's default GET, without body or content type.
            if (job->request.method == "POST") {
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                // curl does not copy this buffer; it stays valid because the job owns the body.
                // The explicit size lets a body contain NUL bytes.
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, job->request.body.c_str());
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job->request.body.size()));
                if (!job->request.contentType.empty()) {
                    const std::string h = "Content-Type: " + job->request.contentType;
                    job->headers = curl_slist_append(job->headers, h.c_str());
                    curl_easy_setopt(e, CURLOPT_HTTPHEADER, job->headers);
                }
            }
            curl_multi_add_handle(multi, e);
            running.push_back(std::move(job));
        }

        int stillRunning = 0;
        // Moves every transfer on as far as it can go without blocking; the waiting is done at the
        // bottom of the loop.
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Job* job = nullptr;
            // The private pointer set at start-up leads from curl's handle back to its job.
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &job);
            const CURLcode code = msg->data.result;
            long status = 0;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            job->result.status = static_cast<int>(status);
            // Comes before the curl code, because refusing a block also ends the transfer with a
            // write error, and that text would hide the real reason. The partial body is dropped.
            if (job->tooLarge) {
                job->result.error = "the answer is longer than " + std::to_string(job->maxBody) + " bytes";
                job->result.body.clear();
            } else if (code != CURLE_OK) {
                job->result.error = curl_easy_strerror(code);
                if (job->errorBuffer[0] != '\0') job->result.error += std::string(": ") + job->errorBuffer;
            } else if (status < 200 || status >= 300) {
                // Redirects are not followed, so a 302 ends here as "HTTP 302 Error". The body is
                // kept beside the error.
                job->result.error = "HTTP " + std::to_string(status) + " " + statusText(status);
            } else {
                job->result.ok = true;
            }
            curl_multi_remove_handle(multi, msg->easy_handle);
            curl_easy_cleanup(msg->easy_handle);
            curl_slist_free_all(job->headers);
            job->easy = nullptr;
            job->headers = nullptr;
            for (auto it = running.begin(); it != running.end(); ++it) {
                if (it->get() == job) {
                    {
                        std::lock_guard lock(m_mutex);
                        // Handed over only after the handle and headers are released: once the
                        // lock is gone, poll() may take the job and destroy it.
                        m_done.push_back(std::move(*it));
                    }
                    m_finished.notify_all();
                    running.erase(it);
                    break;
                }
            }
        }
        // Sleeps until a socket is ready, a wakeup comes or 200 ms pass, which keeps the loop from
        // spinning when idle.
        curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    // Transfers still going at shutdown end without their callbacks being run.
    for (auto& job : running) {
        curl_multi_remove_handle(multi, job->easy);
        curl_easy_cleanup(job->easy);
        curl_slist_free_all(job->headers);
    }
}

} // namespace eng
