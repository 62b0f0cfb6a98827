#pragma once
// The rules of new articles and of their deletion, as plain functions: the
// tables that keep an article from being deleted, the parts of a composed
// code by composition standard, the second code of a size, and typed
// numbers.
#include <QString>
#include <functional>
#include <vector>

namespace warf {

// A table that holds the article: a deletion is refused while it has rows
// of the article (Messaggio), or, for the net price lists (no message),
// asks whether to clean them too.
struct TCollegamentoArticolo {
    QString Tabella, ColonnaEstensione, SenzaEstensione, Messaggio;
};
// DISTINT, DISTLAV, MOVMAG, MOVORD, LISTSCDTNET in the order they are looked at.
std::vector<TCollegamentoArticolo> CollegamentiArticolo();
// The condition on the article (:CODICE, and :ESTENSIONE when it has one).
QString CondizioneCollegamento(const TCollegamentoArticolo& c, const QString& estensione);

// One part of a composed code: the DESCRIZIONE of the chosen row of a
// classification (Ricerca false) or the DESCRIZIONE1 found for it (true),
// its first Larghezza characters filled with blanks to Larghezza.
struct TParteCodice {
    int Classificazione;
    bool Ricerca;
    int Larghezza;
};
// The parts of standard 0 .. 5 (ValoreStdCompSeriali).
std::vector<TParteCodice> PartiCodice(int standard);
// The classifications a composition needs, in the order they are asked.
std::vector<int> ClassificazioniNecessarie(int standard);
// The composed code: `valore` gives the value of a part.
QString ComponiCodice(int standard, const std::function<QString(int classificazione, bool ricerca)>& valore);

// The second code of one size: classification 2 (3 characters, blanks),
// "/", the size's label (3, blanks), classification 3 (up to 3). Empty when
// one of the three is empty.
QString SecondoCodiceTaglia(const QString& classificazione2, const QString& descrizioneTaglia, const QString& classificazione3);

// A typed decimal number: the first comma is the decimal point. False for
// an empty text or one that is not a number.
bool NumeroDigitato(const QString& testo, double& valore);

} // namespace warf
