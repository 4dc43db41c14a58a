// The parts-list worker's script, after the WebAssembly module's own: it takes a
// list from the page, feeds it slice by slice to the module's check
// (parts_worker.cpp), once for each pass the check asks for, and posts back the
// checked list as a Blob, with velmora-check's messages and exit status.
//
// The page posts {type: 'start', file, tamb, margin, separator, limits}: the text
// of its ambient temperature and margin fields, the separator chosen ('' to find
// it) and whether its limits box is ticked. Where the worker may read the file,
// it reads it itself. Where it may not (a page of opaque origin in WebKit), it
// posts {type: 'send-slices'} at the start of each pass; the page then posts
// {type: 'slice', bytes} for each slice of the list from its start, each once the
// worker has posted {type: 'slice-taken'} for the one before, and last
// {type: 'end', failed}, failed when the list could not be read to its end. A
// pass that needs no more of the list is ended at once: the worker then asks
// for the next pass, or ends. Only one slice is held at a time. The worker posts
// {type: 'progress', phase, done, total} while it reads ('scan' while it looks
// over the whole list, 'check' while it checks), then {type: 'done', status,
// stopped, rows, computed, failed, messages, omitted, output}; stopped when the
// check ended on a fault of its own.

// Messages beyond this many are counted, not kept: a list whose every row fails
// would otherwise fill the page; each failed row also says why in its Verdict cell.
const keptMessages = 100;
// The slices the worker reads the list in, where it reads it itself.
const sliceSize = 1 << 20;

const partsSliceReader = new FileReaderSync();
let partsSize = 0;
let passDone = 0;
let checkedChunks = [];
let partsMessages = [];
let omittedMessages = 0;
let lastMessage = null;
let partsCounts = { rows: 0, computed: 0, failed: 0 };

// Each chunk becomes a Blob of its own at once, which the browser may keep out of
// the worker's memory (on disk, for a large one).
function writeCheckedChunk(bytes, size) {
  checkedChunks.push(new Blob([HEAPU8.slice(bytes, bytes + size)]));
}

function tellPartsMessage(message) {
  if (partsMessages.length < keptMessages) {
    partsMessages.push(message);
  } else {
    if (lastMessage !== null) omittedMessages += 1;
    lastMessage = message;
  }
}

function countedParts(rows, computed, failed) {
  partsCounts = { rows, computed, failed };
}

const partsRuntimeReady = new Promise((resolve) => {
  if (runtimeInitialized) resolve();
  else Module.onRuntimeInitialized = resolve;
});

// Whether the worker may read the file the page handed it.
function readable(file) {
  try {
    partsSliceReader.readAsArrayBuffer(file.slice(0, 1));
    return true;
  } catch (error) {
    return false;
  }
}

// Feeds the check the next slice of the pass; false when the pass needs no more.
function feedSlice(bytes) {
  HEAPU8.set(bytes, _velmora_parts_job_slice(bytes.length));
  passDone += bytes.length;
  postMessage({
    type: 'progress',
    phase: _velmora_parts_job_checking() ? 'check' : 'scan',
    done: passDone,
    total: partsSize,
  });
  return _velmora_parts_job_feed() === 1;
}

// Ends the pass; true when the check wants the list again from its start.
function endPass(failed) {
  passDone = 0;
  return _velmora_parts_job_end_pass(failed ? 1 : 0) === 1;
}

// Every pass over a file the worker reads itself.
function readPasses(file) {
  for (let wanted = true; wanted;) {
    let failed = false;
    for (let offset = 0; offset < file.size;) {
      let bytes;
      try {
        bytes = new Uint8Array(partsSliceReader.readAsArrayBuffer(file.slice(offset, offset + sliceSize)));
      } catch (error) {
        failed = true;
        break;
      }
      if (bytes.length === 0 || !feedSlice(bytes)) break;
      offset += bytes.length;
    }
    wanted = endPass(failed);
  }
}

function postDone(status, stopped) {
  if (lastMessage !== null) partsMessages.push(lastMessage);
  postMessage({
    type: 'done',
    status,
    stopped,
    rows: partsCounts.rows,
    computed: partsCounts.computed,
    failed: partsCounts.failed,
    messages: partsMessages,
    omitted: omittedMessages,
    output: status === 2 ? null : new Blob(checkedChunks, { type: 'text/csv' }),
  });
}

// Out of memory, or a fault of the module: the list is not half written, and
// the page says that the check stopped.
function stop() {
  checkedChunks = [];
  postDone(2, true);
}

// Runs a step of the check, then ends it when no pass is wanted any more.
function step(run) {
  let wanted;
  try {
    wanted = run();
    if (!wanted) postDone(_velmora_parts_job_finish(), false);
  } catch (error) {
    stop();
    return;
  }
  if (wanted) postMessage({ type: 'send-slices' });
}

onmessage = async (event) => {
  const message = event.data;
  await partsRuntimeReady;
  if (message.type === 'start') {
    const file = message.file;
    partsSize = file.size;
    step(() => {
      const started = ccall('velmora_parts_job_start', 'number',
        ['string', 'string', 'string', 'string', 'number'],
        [file.name, message.tamb ?? '', message.margin ?? '', message.separator ?? '',
          message.limits ? 1 : 0]) === 1;
      if (!started || !readable(file)) return started;
      readPasses(file);
      return false;
    });
  } else if (message.type === 'slice') {
    let more;
    try {
      more = feedSlice(new Uint8Array(message.bytes));
    } catch (error) {
      stop();
      return;
    }
    if (more) postMessage({ type: 'slice-taken' });
    else step(() => endPass(false));
  } else {
    step(() => endPass(message.failed));
  }
};
