// The page's side of BrowserWebRequests: one fetch per request, its answer or failure handed back
// to the module on the main thread. The body is read piece by piece and the request given up once
// it passes the request's largest answer: an endless or huge answer must not fill the page.
mergeInto(LibraryManager.library, {
  shoal_fetch: function(transfer, method, headers, url, body, size, timeoutMilliseconds,
                        largestAnswer) {
    const verb = UTF8ToString(method);
    const init = {method: verb, headers: JSON.parse(UTF8ToString(headers)), mode: "cors",
                  credentials: "omit", cache: "no-store"};
    if (verb !== "GET" && verb !== "HEAD") {
      init.body = HEAPU8.slice(body, body + size);
    }
    const controller = new AbortController();
    init.signal = controller.signal;
    const timer = setTimeout(() => controller.abort(), timeoutMilliseconds);
    let tooLarge = false;
    const failed = (why) => {
      clearTimeout(timer);
      if (tooLarge) {
        Module["_shoal_web_request_too_large"](transfer);
        return;
      }
      const text = controller.signal.aborted ? "timed out" : String(why);
      Module["_shoal_web_request_failed"](transfer, allocateUTF8(text));
    };
    const giveUp = () => {
      tooLarge = true;
      controller.abort();
      throw new Error("the answer is too large");
    };
    // The pieces of the body, never more than `largestAnswer` bytes in all.
    const readBody = async (response) => {
      if (Number(response.headers.get("Content-Length")) > largestAnswer) {
        giveUp();
      }
      const pieces = [];
      let total = 0;
      if (response.body !== null) {
        const reader = response.body.getReader();
        for (;;) {
          const {done, value} = await reader.read();
          if (done) {
            break;
          }
          total += value.length;
          if (total > largestAnswer) {
            giveUp();
          }
          pieces.push(value);
        }
      }
      return {pieces, total};
    };
    let answer;
    try {
      answer = fetch(UTF8ToString(url), init);
    } catch (error) {
      failed(error);
      return;
    }
    answer.then((response) => readBody(response).then(({pieces, total}) => {
      clearTimeout(timer);
      const copy = _malloc(Math.max(1, total));
      let at = copy;
      for (const piece of pieces) {
        HEAPU8.set(piece, at);
        at += piece.length;
      }
      Module["_shoal_web_request_answered"](transfer, response.status, copy, total);
    })).catch(failed);
  },
});
