// The page's side of BrowserWebRequests: one fetch per request, its answer or failure handed back
// to the module on the main thread.
mergeInto(LibraryManager.library, {
  shoal_fetch: function(transfer, method, headers, url, body, size, timeoutMilliseconds) {
    const verb = UTF8ToString(method);
    const init = {method: verb, headers: JSON.parse(UTF8ToString(headers)), mode: "cors",
                  credentials: "omit", cache: "no-store"};
    if (verb !== "GET" && verb !== "HEAD") {
      init.body = HEAPU8.slice(body, body + size);
    }
    const controller = new AbortController();
    init.signal = controller.signal;
    const timer = setTimeout(() => controller.abort(), timeoutMilliseconds);
    const failed = (why) => {
      clearTimeout(timer);
      const text = controller.signal.aborted ? "timed out" : String(why);
      Module["_shoal_web_request_failed"](transfer, allocateUTF8(text));
    };
    let answer;
    try {
      answer = fetch(UTF8ToString(url), init);
    } catch (error) {
      failed(error);
      return;
    }
    answer.then((response) => response.arrayBuffer().then((received) => {
      clearTimeout(timer);
      const bytes = new Uint8Array(received);
      const copy = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, copy);
      Module["_shoal_web_request_answered"](transfer, response.status, copy, bytes.length);
    })).catch(failed);
  },
});
