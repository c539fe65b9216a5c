// The type of the exception being handled, which this emscripten's JavaScript exceptions lack:
// the SDK names exceptions that are not std::exception by it.
mergeInto(LibraryManager.library, {
  __cxa_current_exception_type__deps: ['$exceptionCaught', '$CatchInfo'],
  __cxa_current_exception_type: function() {
    if (!exceptionCaught.length) {
      return 0;
    }
    return exceptionCaught[exceptionCaught.length - 1].get_exception_info().get_type();
  },
});
