// The parts-list worker's script, after the WebAssembly module's own: it takes a
// list from the page, slice by slice, lets the module check it (parts_worker.cpp)
// and posts back the checked list as a Blob, with velmora-check's messages and
// exit status.
//
// The page posts {type: 'start', name, tamb}, tamb the text of its ambient
// temperature field, then {type: 'slice', bytes} for each slice of the list, each
// once the worker has posted {type: 'slice-taken'} for the one before, and last
// {type: 'end', failed}, failed when the list could not be read to its end. The
// worker posts {type: 'progress', phase, done, total} while it reads ('scan'
// while it finds the encoding, 'check' while it checks), then {type: 'done',
// status, rows, computed, failed, messages, omitted, output}.

// Messages beyond this many are counted, not kept: a list whose every row fails
// would otherwise fill the page; each failed row also says why in its Verdict cell.
const keptMessages = 100;

const partsSliceReader = new FileReaderSync();
let partsName = '';
let partsAmbient = '';
let receivedSlices = [];
let partsFile = null;
let partsReadFailed = false;
let readingPass = 0;
let checkedChunks = [];
let partsMessages = [];
let omittedMessages = 0;
let lastMessage = null;
let partsCounts = { rows: 0, computed: 0, failed: 0 };

function readPartsSlice(offset, buffer, size) {
  if (offset === 0) readingPass += 1;
  const end = Math.min(partsFile.size, offset + size);
  if (offset >= end) return partsReadFailed ? -1 : 0;
  let bytes;
  try {
    bytes = new Uint8Array(partsSliceReader.readAsArrayBuffer(partsFile.slice(offset, end)));
  } catch (error) {
    return -1;
  }
  HEAPU8.set(bytes, buffer);
  postMessage({
    type: 'progress',
    phase: readingPass === 1 ? 'scan' : 'check',
    done: offset + bytes.length,
    total: partsFile.size,
  });
  return bytes.length;
}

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

// Each slice the page hands over becomes a Blob of the worker's own at once,
// which the browser may keep out of the worker's memory, and which the worker
// may read where a file handed by the page could not be.
function takeSlice(bytes) {
  receivedSlices.push(new Blob([bytes]));
  postMessage({ type: 'slice-taken' });
}

onmessage = async (event) => {
  if (event.data.type === 'start') {
    partsName = event.data.name;
    partsAmbient = event.data.tamb ?? '';
    return;
  }
  if (event.data.type === 'slice') {
    takeSlice(event.data.bytes);
    return;
  }
  partsFile = new Blob(receivedSlices);
  receivedSlices = [];
  partsReadFailed = event.data.failed;
  await partsRuntimeReady;
  let status;
  try {
    status = ccall('velmora_check_parts_list', 'number', ['string', 'string'],
      [partsName, partsAmbient]);
  } catch (error) {
    // Out of memory, or a fault of the module: the list is not half written.
    status = 2;
    checkedChunks = [];
    tellPartsMessage(`« ${partsName} » : la vérification s'est arrêtée, rien n'est écrit`);
  }
  if (lastMessage !== null) partsMessages.push(lastMessage);
  postMessage({
    type: 'done',
    status,
    rows: partsCounts.rows,
    computed: partsCounts.computed,
    failed: partsCounts.failed,
    messages: partsMessages,
    omitted: omittedMessages,
    output: status === 2 ? null : new Blob(checkedChunks, { type: 'text/csv' }),
  });
};
