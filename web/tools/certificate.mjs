// The site's self-signed TLS certificate for serving the page on the local network: a phone only
// gives a page cross-origin isolation (and so the module's threads) in a secure context, which
// plain http on a network address is not. Made with openssl once per address and kept in
// $SHOAL_WEB_CACHE/tls (default ~/.cache/shoal-web/tls), the private key readable by its owner
// only; made again when missing, expiring, unreadable or naming another address.
import {execFileSync} from "node:child_process";
import {X509Certificate, createPrivateKey} from "node:crypto";
import {chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, renameSync, rmSync}
  from "node:fs";
import {isIP} from "node:net";
import {homedir} from "node:os";
import {join} from "node:path";

const DAYS = 365;
// Made again this long before it expires, so a session started today does not run out.
const MARGIN_MS = 7 * 24 * 3600 * 1000;

export function certificateFolder() {
  return join(process.env.SHOAL_WEB_CACHE || join(homedir(), ".cache/shoal-web"), "tls");
}

// The subjectAltName entry for what the phone types: an IP address or a host name. Throws for
// anything else, and for the wildcard addresses, which no browser opens.
export function subjectName(host) {
  if (isIP(host)) {
    if (/^(0\.0\.0\.0|::)$/.test(host)) {
      throw new Error(`${host} is every address: give the one the phone opens`);
    }
    return `IP:${host}`;
  }
  if (/^[a-z0-9]([a-z0-9.-]*[a-z0-9])?$/i.test(host)) {
    return `DNS:${host}`;
  }
  throw new Error(`"${host}" is neither an address nor a host name`);
}

function fits(certificate, key, host) {
  const named = isIP(host) ? certificate.checkIP(host) : certificate.checkHost(host);
  return named !== undefined && Date.parse(certificate.validTo) - Date.now() > MARGIN_MS &&
         certificate.checkPrivateKey(key);
}

// The kept certificate when it still fits `host`, else null.
function kept(folder, host) {
  try {
    const certificate = new X509Certificate(readFileSync(join(folder, "cert.pem")));
    const key = createPrivateKey(readFileSync(join(folder, "key.pem")));
    return fits(certificate, key, host) ? certificate : null;
  } catch {
    return null;
  }
}

function make(folder, host) {
  // Made in a private folder and moved into place, so a half-made pair is never used.
  const scratch = mkdtempSync(join(folder, "new-"));
  const umask = process.umask(0o077);
  try {
    execFileSync("openssl", [
      "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
      "-days", String(DAYS), "-subj", "/CN=Shoal development site",
      "-addext", `subjectAltName=${subjectName(host)}`,
      "-addext", "basicConstraints=critical,CA:FALSE",
      "-addext", "extendedKeyUsage=serverAuth",
      "-keyout", join(scratch, "key.pem"), "-out", join(scratch, "cert.pem"),
    ], {stdio: ["ignore", "ignore", "pipe"]});
    chmodSync(join(scratch, "key.pem"), 0o600);
    renameSync(join(scratch, "key.pem"), join(folder, "key.pem"));
    renameSync(join(scratch, "cert.pem"), join(folder, "cert.pem"));
  } catch (error) {
    if (error.code === "ENOENT") {
      throw new Error("openssl is needed to make the site's certificate (./shoal setup " +
                      "installs it)");
    }
    throw new Error(`openssl could not make the site's certificate: ${error.stderr || error}`);
  } finally {
    process.umask(umask);
    rmSync(scratch, {recursive: true, force: true});
  }
}

// {cert, key (PEM texts), fingerprint (SHA-256, colon-separated hex), folder} for `host`.
export function siteCertificate(host) {
  subjectName(host);
  const folder = certificateFolder();
  mkdirSync(folder, {recursive: true, mode: 0o700});
  chmodSync(folder, 0o700);
  if (!kept(folder, host)) {
    make(folder, host);
  }
  const keyFile = join(folder, "key.pem");
  chmodSync(keyFile, 0o600);
  const cert = readFileSync(join(folder, "cert.pem"), "utf8");
  return {cert, key: readFileSync(keyFile, "utf8"),
          fingerprint: new X509Certificate(cert).fingerprint256, folder};
}
