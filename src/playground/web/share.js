// The program and its input travel in the page's address, compressed, so that a link is the
// whole report of a bug; the same pair is kept in local storage for the next visit.

const storageKey = 'tacit-playground';

async function transform(bytes, stream) {
  const piped = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(piped).arrayBuffer());
}

function toBase64Url(bytes) {
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const binary = atob(text.replaceAll('-', '+').replaceAll('_', '/'));
  return Uint8Array.from(binary, (character) => character.charCodeAt(0));
}

// {program, input} as the text after `#`.
export async function encodeWork(work) {
  const json = new TextEncoder().encode(JSON.stringify({ program: work.program, input: work.input }));
  return toBase64Url(await transform(json, new CompressionStream('deflate-raw')));
}

// The pair an address fragment holds, or null where it holds none (or was cut short).
export async function decodeWork(fragment) {
  if (!fragment) return null;
  try {
    const json = await transform(fromBase64Url(fragment), new DecompressionStream('deflate-raw'));
    const work = JSON.parse(new TextDecoder().decode(json));
    if (typeof work.program !== 'string') return null;
    return { program: work.program, input: typeof work.input === 'string' ? work.input : '' };
  } catch {
    return null;
  }
}

export function storedWork(storage) {
  try {
    const work = JSON.parse(storage.getItem(storageKey));
    return typeof work?.program === 'string' ? { program: work.program, input: String(work.input ?? '') } : null;
  } catch {
    return null;
  }
}

export function storeWork(storage, work) {
  try {
    storage.setItem(storageKey, JSON.stringify({ program: work.program, input: work.input }));
  } catch {
    // A full or forbidden storage leaves the link as the only copy.
  }
}
