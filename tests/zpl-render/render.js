// Draws a ZPL job with zpl-renderer-js, one PNG a format, for the tests to
// read back with zbar:
//   node render.js MODULES JOB.zpl WIDTH_MM HEIGHT_MM OUT_PREFIX [DOTS_PER_MM]
// writes OUT_PREFIX0.png, OUT_PREFIX1.png, ... at DOTS_PER_MM (8 unless
// given, 12 for 300 dpi) and prints how many.
const fs = require("fs");
const path = require("path");

// The renderer asks for the Web Crypto global, which Node.js has from 19 on;
// Debian 12's Node.js 18 keeps it in the crypto module.
if (!globalThis.crypto) {
    globalThis.crypto = require("crypto").webcrypto;
}

async function main() {
    const [modules, job, widthMm, heightMm, prefix, dotsPerMm = "8"] = process.argv.slice(2);
    const { ready } = require(path.join(modules, "zpl-renderer-js"));
    const { api } = await ready;
    const zpl = fs.readFileSync(job, "utf8");
    const pngs = await api.zplToBase64MultipleAsync(zpl, Number(widthMm), Number(heightMm),
                                                 Number(dotsPerMm));
    pngs.forEach((png, i) => fs.writeFileSync(`${prefix}${i}.png`, Buffer.from(png, "base64")));
    console.log(pngs.length);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
