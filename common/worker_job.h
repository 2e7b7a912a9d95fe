// The asynchronous operation of both modules: a task record, the promise's
// deferred, a result slot and the host's work item.
//
// A Task type provides:
//   using Product = ...;
//   Expected<Product> execute();                               // pool thread
//   static Expected<napi_value> to_js(napi_env, Product&&);    // JS thread
// and releases everything it owns in its destructor. A task whose Product is
// void has no to_js: its promise resolves with undefined.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "common/addon_error.h"
#include "common/expected.h"
#include "common/live_objects.h"
#include "common/napi.h"
#include "common/napi_call_hook.h"

namespace zanwel {

namespace job_detail {
// The completion step's own failures, shared by every instantiation.
Expected<napi_value> make_abort_error(napi_env env);
Expected<void> reject(napi_env env, napi_deferred deferred, const AddonError& error);
Expected<void> resolve(napi_env env, napi_deferred deferred, napi_value value);
Expected<napi_value> undefined_value(napi_env env);
}  // namespace job_detail

template <typename Task>
class WorkerJob {
 public:
  using Product = typename Task::Product;

  // Queues the task and returns the promise of its result. A failure is for
  // the caller to throw; no promise reaches JavaScript then.
  static Expected<napi_value> start(napi_env env, Task task) {
    napi_value resource_name = nullptr;
    napi_status status = napi_get_undefined(env, &resource_name);
    if (status != napi_ok) return AddonError(status, "Get undefined failed in async_work::run");

    napi_deferred deferred = nullptr;
    napi_value promise = nullptr;
    status = napi_create_promise(env, &deferred, &promise);
    if (status != napi_ok) return AddonError(status, "Create promise failed in async_work::run");

    auto job = std::unique_ptr<WorkerJob>(new WorkerJob(std::move(task), deferred));
    status = napi_create_async_work(env, promise, resource_name, &WorkerJob::execute, &WorkerJob::complete,
                                    job.get(), &job->work_);
    if (status != napi_ok) return AddonError(status, "Create async work failed in async_work::run");

    status = napi_queue_async_work(env, job->work_);
    if (status != napi_ok) {
      // The host never runs a work item that was not queued: take it back.
      napi_delete_async_work(env, job->work_);
      return AddonError(status, "Queue async work failed in async_work::run");
    }
    job.release();  // the host owns it until complete()
    return promise;
  }

 private:
  WorkerJob(Task task, napi_deferred deferred)
      : task_(std::make_unique<TaskRecord>(std::move(task))), deferred_(deferred) {}

  static void execute(napi_env, void* data) {
    auto* job = static_cast<WorkerJob*>(data);
    job->result_.emplace(job->task_->task.execute());
  }

  static void complete(napi_env env, napi_status status, void* data) {
    std::unique_ptr<WorkerJob> job(static_cast<WorkerJob*>(data));
    napi_async_work work = job->work_;
    Expected<void> settled = job->settle(env, testing::completion_status(status));
    job->task_.reset();
    // Deleted even when the settling failed: while a terminated Worker's
    // environment tears down the host refuses every settling, and a work
    // item kept then would hold its promise for good. Of two failures the
    // settling's is thrown, since it says the promise stays pending.
    napi_status deleted = napi_delete_async_work(env, work);
    job.reset();
    if (!settled) {
      throw_addon_error(env, settled.error());
    } else if (deleted != napi_ok) {
      throw_addon_error(env, AddonError(deleted, "Delete async work failed"));
    }
  }

  Expected<void> settle(napi_env env, napi_status status) {
    if (status == napi_cancelled) {
      Expected<napi_value> abort_error = job_detail::make_abort_error(env);
      if (!abort_error) return abort_error.take_error();
      if (napi_status rejected = napi_reject_deferred(env, deferred_, abort_error.value()); rejected != napi_ok) {
        return AddonError(rejected, "Reject AbortError failed");
      }
      return Success{};
    }
    std::optional<Expected<Product>> result = std::move(result_);
    if (status != napi_ok) return job_detail::reject(env, deferred_, AddonError(status, ""));
    if (!result) return job_detail::reject(env, deferred_, AddonError(AddonStatus::GenericFailure, ""));
    if (!*result) return job_detail::reject(env, deferred_, result->error());
    Expected<napi_value> value = product_to_js(env, *result);
    if (!value) return job_detail::reject(env, deferred_, value.error());
    return job_detail::resolve(env, deferred_, value.value());
  }

  static Expected<napi_value> product_to_js(napi_env env, Expected<Product>& result) {
    if constexpr (std::is_void_v<Product>) {
      return job_detail::undefined_value(env);
    } else {
      return Task::to_js(env, result.take());
    }
  }

  // The task, counted while it lives.
  struct TaskRecord {
    explicit TaskRecord(Task task) : task(std::move(task)) {}
    Task task;
    testing::LiveObject<testing::LiveKind::Task> counted;
  };

  std::unique_ptr<TaskRecord> task_;
  napi_deferred deferred_ = nullptr;
  napi_async_work work_ = nullptr;
  std::optional<Expected<Product>> result_;
  testing::LiveObject<testing::LiveKind::Job> counted_;
};

}  // namespace zanwel
