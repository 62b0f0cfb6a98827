#pragma once
// Unpaid bank receipts in an editing session of customer instalments: the
// marks "unpaid" and "unpaid, then paid" on the current row (a group head
// with its members), and their postings into the journal, one registration
// per instalment, each committed together with the marks that name it.
// CollegaInsolutiScadenze gives the instalment window these four commands.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "accounting/contab/Registrazioni.h"

namespace warf {

class TIntScadForm;

// ---- arithmetic of the bank's expenses

// The value to the cent, halves away from zero (-0,005 gives -0,01).
double ArrotondaCentesimi(double valore);

// The expenses E over n instalments: every instalment takes the share S,
// the last one the remainder R as well. One instalment takes E whole;
// otherwise S = E / n to the cent and R = E - n S to the cent (negative
// when the shares round up). n below 1 gives an empty list.
QList<double> QuoteSpeseInsoluto(double spese, int n);

// ---- what a posting is made of

// One instalment to post, as read from the session.
struct TScadDaContab {
    qint32 NumeroRata = 0;
    QDate DataScadenza;
    double ImportoRata = 0;
    QString NumeroDocumento;
    QDate DataDocumento;
    QString LineaDocumento;
    QString IdDocumento;
    qint32 CodiceInterno = 0;
    qint16 TipoDoc = 0;  // 1: a credit note
    QString Note;
};

// The accounting causal of our bank's unpaid bills, as far as the posting
// uses it.
struct TCausaleInsoluto {
    QString Codice, Descrizione;
    QString Conto1;  // credited with the instalment
    QString Conto2;  // credited with the expenses; empty: Conto1 takes them
};

// The unpaid-bill registration of one instalment with its share of the
// expenses: the customer debited with instalment and share, Conto1
// credited with the instalment (and the share when there is no Conto2),
// Conto2 with the share. Date, number and key are left to the writer.
TRegistrazione ComponiRegistrazioneInsoluto(const TCausaleInsoluto& causale, const QString& cliente,
                                            const QString& contoCliente, const TScadDaContab& scadenza, double quota);

// The two heading lines of an instalment in the dialogs' summaries.
QStringList IntestazioneRiepilogo(const TScadDaContab& scadenza);
// One movement line of the unpaid-bill summary: the account in 11
// characters, the debit and credit columns of 13, the account's description.
QString RigaMovimentoRiepilogo(const QString& conto, const QString& descrizione, const QString& segno, double totale);
// The line closing each instalment's block.
QString SeparatoreRiepilogo();

// The description of the registration of an unpaid bill's payment when
// the company has no group descriptions: the document and its notes, or
// its date when there are none.
QString DescrizionePagamentoInsoluto(const TScadDaContab& scadenza);

// ---- the commands, on the window's current session row
void SegnaInsoluto(TIntScadForm& form);
void ContabilizzaInsoluto(TIntScadForm& form);
void SegnaPagInsoluto(TIntScadForm& form);
void ContabilizzaPagInsoluto(TIntScadForm& form);

// Gives the window the four commands.
void CollegaInsolutiScadenze(TIntScadForm& form);

} // namespace warf
