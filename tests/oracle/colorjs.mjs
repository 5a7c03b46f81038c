// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// Color.js, from where tests/oracle/install.sh put it (TINTWELL_ORACLE_DIR).
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const dir = process.env.TINTWELL_ORACLE_DIR;
if (!dir) throw new Error("TINTWELL_ORACLE_DIR is not set");
const module = await import(pathToFileURL(join(dir, "node_modules/colorjs.io/src/index.js")).href);
export default module.default;
