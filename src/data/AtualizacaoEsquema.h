#pragma once

class TDmDados;

// Brings a database of an earlier release up to date: adds TITULORECEBER.FORMA, PESSOA.DSC_OBS
// and EMPRESA.DSC_CHV_PIX (the company's Pix key) when the catalogue lacks them, widens
// USUARIO.SENHA so it can hold a password hash, creates the indexes the lists read in order
// (criarIndicesAusentes) and drops the instalment status index earlier releases made
// (removerIndicesObsoletos). Runs on every press of "Entrar", before the credentials are checked;
// each change is committed at once, so a column added here stays even if the login then fails.
// Database errors propagate with the database's own text.
void AtualizarEsquema(TDmDados& dm);

// Characters a password column needs to hold the stored hash.
constexpr int kTamanhoColunaSenha = 128;
