// The scans of the fast transport note: the order on its first page (the
// checks, the day's note or a new header), the articles on the second, and
// the corrections "Q.tà" and "Elimina".
#include <QDate>
#include <algorithm>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "documents/core/lert/DMLert.h"
#include "framework/context/DirittiUtente.h"
#include "documents/core/tags/TagNoteTecniche.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/Testo.h"
#include "picking/finestre/FastDDTForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Decodes the literal as UTF-8, so the accented letters in messages such as "è già stato" reach
// the screen intact.
QString S(const char* s) { return QString::fromUtf8(s); }
QString tra(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
// NULL, blanks and an empty string all come back as an empty string, so callers need only
// isEmpty() to ask whether a column holds something.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
// The way back from testo(): an empty text is stored as NULL, not as a zero-length string.
QVariant oNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QString quantita(double q) { return FormattaNumeroFormato(S("###,##0"), q); }

// Back to the article field, for the next scan, however a correction ends.
struct FuocoAlCampo {
    QLineEdit* campo;
    ~FuocoAlCampo() { campo->setFocus(); }
};

} // namespace

// Each call opens and ends a read transaction of its own, so two calls in a row may see different
// committed states. Statements are kept in letture_ under their SQL text: values belong in the
// parameters, since a value written into the text would make a new entry for every scan.
std::vector<QVariantList> TFastDDTForm::leggi(const QString& sql, const ParametriSql& parametri)
{
    plat::Database& db = Contesto()->IBDatabase1;
    TransazioneLettura t(&db, true);
    return LeggiRighe(IstruzionePerTesto(letture_, db, *t.get(), sql), sql, parametri);
}

// ------------------------------------------------------------------ order page

fastddt::TOrdineScansionato TFastDDTForm::leggiOrdine(const QString& barcode)
{
    // The columns are read by position below, c[0] to c[12], so the select list and the
    // assignments must change together. The outer joins keep the order's row even when its line,
    // document type or destination line is not coded; L.NOME and LD.NOME are selected just to tell
    // whether those joins found a row. If several orders share the code, the lowest ID is taken.
    const auto r = leggi(S("SELECT FIRST 1 O.ID, O.CODICECLIENTE, O.LINEA, O.TIPODOCUMENTO, O.SCARICATO, L.NOME, "
                           "L.MAGAZZINOCOLLEGATO, L.LINEADESTINAZIONE, T.CAUMAG, LD.NOME, LD.MAGAZZINOCOLLEGATO, "
                           "LD.TIPODOCDEF, TD.CAUPREMAG FROM ORDC O LEFT JOIN LINEE L ON L.NOME = O.LINEA "
                           "LEFT JOIN TIPIDOC T ON T.TIPODOCUMENTO = O.TIPODOCUMENTO "
                           "LEFT JOIN LINEE LD ON LD.NOME = L.LINEADESTINAZIONE "
                           "LEFT JOIN TIPIDOC TD ON TD.TIPODOCUMENTO = LD.TIPODOCDEF "
                           "WHERE O.SERDOC = :SERDOC ORDER BY O.ID"),
                         {{S("SERDOC"), barcode}});
    fastddt::TOrdineScansionato o;
    if (r.empty()) return o;
    const QVariantList& c = r[0];
    o.Trovato = true;
    o.Id = testo(c[0]);
    o.Cliente = testo(c[1]);
    o.Linea = testo(c[2]);
    o.TipoDocumento = testo(c[3]);
    // NULL, blank and "0" mean not committed; another value, such as "1", means committed.
    o.Impegnato = !c[4].isNull() && testo(c[4]) != QLatin1String("0") && !testo(c[4]).isEmpty();
    o.LineaCodificata = !c[5].isNull();
    o.MagazzinoOrdine = testo(c[6]);
    o.LineaDestinazione = testo(c[7]);
    o.CausaleOrdine = testo(c[8]);
    o.DestinazioneCodificata = !c[9].isNull();
    o.MagazzinoNota = testo(c[10]);
    o.TipoDocDefault = testo(c[11]);
    o.CausalePremovimento = testo(c[12]);
    return o;
}

// The checks go from the order itself to its movements and then to their agreement with the
// order's rows. Each refusal shows its message, goes back to the first page and stops, so
// scegliNota runs only for an order that passed them all.
void TFastDDTForm::Ordine_EditBarcodeKeyPress(const QString& barcode)
{
    // Every scan writes the note: a reader is refused before anything is read.
    if (SolaLetturaProfilo()) {
        MostraAvviso(kUtenteNonAbilitato);
        ImpostaPagina(0);
        return;
    }
    const fastddt::TOrdineScansionato o = leggiOrdine(barcode);
    const QString rifiuto = fastddt::RifiutoOrdine(o, DM()->MagazzinoCorrente.trimmed());
    if (!rifiuto.isEmpty()) {
        MostraAvviso(rifiuto);
        ImpostaPagina(0);
        return;
    }
    // These fields are the state that the note's search, its creation and the article page work
    // on. They are set before the movement checks because those already use IdOrdine and
    // CausaleOrdine. TipoDocDDT and PreMovimento are provisional: CreaDDTDaOrdine replaces them
    // when the customer's notes name a document type.
    CausaleOrdine = o.CausaleOrdine;
    LineaDDT = o.LineaDestinazione;
    TipoDocDDT = o.TipoDocDefault;
    PreMovimento = !o.CausalePremovimento.isEmpty();
    MagazzinoDDT = o.MagazzinoNota.isEmpty() ? DM()->MagazzinoCorrente.trimmed() : o.MagazzinoNota;
    IdOrdine = o.Id;
    ClienteOrdine = o.Cliente;

    const ParametriSql p{{S("ORDINE"), IdOrdine.toLongLong()}, {S("CAUSALE"), CausaleOrdine}};
    // The count tells "no movements" from "nothing left", which need different messages. The sum
    // is what is still open: 10 ordered, 4 fulfilled and 6 cancelled leave 0. COALESCE keeps a
    // NULL quantity from dropping its whole movement out of the sum.
    const auto mov = leggi(S("SELECT COUNT(*), SUM(COALESCE(QUANTITAORDINATA, 0) - COALESCE(QUANTITAEVASA, 0) - "
                             "COALESCE(QUANTITAANNULLATA, 0)) FROM MOVORD WHERE RIFIDDOC = :ORDINE AND CAUSALE = :CAUSALE"),
                           p);
    if (mov.empty() || mov[0][0].toLongLong() == 0) {
        MostraAvviso(S("Non sono stati trovati mov. ord. collegati all'ordine"));
        ImpostaPagina(0);
        return;
    }
    // Less than one whole unit open, 0.5 for instance, counts as nothing to fulfil, because a scan
    // adds one unit at a time.
    if (mov[0][1].isNull() || mov[0][1].toDouble() < 1) {
        MostraAvviso(S("L'ordine non ha merce da evadere"));
        ImpostaPagina(0);
        return;
    }
    // Counts the order rows whose movement differs in article, extension or quantity; one is
    // enough to refuse the order. IS DISTINCT FROM treats two NULLs as equal and a NULL against a
    // value as different, where a plain <> would let the second case through. The inner join
    // leaves out rows that have no movement of this causal.
    const auto allineamento =
        leggi(S("SELECT COUNT(*) FROM RIGHEORDC R JOIN MOVORD M ON M.RIFIDDOC = R.CODICEDOCUMENTO "
                "AND M.RIFNRIGADOC = R.NRIGA AND M.CAUSALE = :CAUSALE WHERE R.CODICEDOCUMENTO = :ORDINE "
                "AND (M.CODICEARTICOLO IS DISTINCT FROM R.CODICEARTICOLO "
                "OR M.ESTENSIONECODICEART IS DISTINCT FROM R.ESTENSIONECODICE "
                "OR M.QUANTITAORDINATA IS DISTINCT FROM R.QUANTITAINCIFRE)"),
              p);
    if (!allineamento.empty() && allineamento[0][0].toLongLong() > 0) {
        MostraAvviso(S("L'ordine ha un problema di allineamento con il suo impegno: impossibile riversarlo su DDT"));
        ImpostaPagina(0);
        return;
    }
    scegliNota();
}

// Relies on ClienteOrdine, LineaDDT and TipoDocDDT being set by the order scan. Yes fills the note
// found; no, followed by yes to the second question, creates another; every other answer goes back
// to the order page.
void TFastDDTForm::scegliNota()
{
    // Of several unmoved notes of the day, the newest.
    const auto nota = leggi(S("SELECT FIRST 1 ID, NDOCUMENTO FROM DDT WHERE CODICECLIENTE = :CLIENTE AND LINEA = :LINEA "
                              "AND TIPODOCUMENTO = :TIPO AND COALESCE(SCARICATO, 0) = 0 "
                              "AND DATADOCUMENTO = CURRENT_DATE ORDER BY ID DESC"),
                            {{S("CLIENTE"), ClienteOrdine}, {S("LINEA"), LineaDDT}, {S("TIPO"), TipoDocDDT}});
    if (nota.empty()) {
        creaNota();
        return;
    }
    // Set before the question is answered; creaNota overwrites it when a new note is made instead.
    IdDDT = testo(nota[0][0]);
    const int r = ChiediConferma(S("Trovato DDT n° ") + tra(testo(nota[0][1])) + S(" collegato al cli. ") +
                                 tra(ClienteOrdine) + S(": procedere con l'") + S("integrazione?"));
    if (r == plat::mrYes) {
        passaAgliArticoli();
        return;
    }
    if (r == plat::mrNo && ChiediConferma(S("Creare un nuovo DDT?")) == plat::mrYes) {
        creaNota();
        return;
    }
    ImpostaPagina(0);
}

// IdDDT is assigned only once CreaDDTDaOrdine has returned, so a failure leaves its earlier value.
// Two kinds of error arrive here: ErroreFastDDT for missing data or a failed insert, and DbError
// from the reads, which run outside that function's own try block.
bool TFastDDTForm::creaNota()
{
    try {
        IdDDT = CreaDDTDaOrdine();
    } catch (const ErroreFastDDT& e) {
        MostraErrore(e.testo());
        ImpostaPagina(0);
        return false;
    } catch (const plat::DbError& e) {
        MostraErrore(e.text());
        ImpostaPagina(0);
        return false;
    }
    passaAgliArticoli();
    return true;
}

void TFastDDTForm::passaAgliArticoli()
{
    CaricaArticoliOrdine();
    ImpostaPagina(1);
}

// Gathers everything first, through separate short reads, and writes at the end with a single
// insert in its own transaction. An error raised while gathering therefore leaves no header
// behind, and the ID is returned only after the commit.
QString TFastDDTForm::CreaDDTDaOrdine()
{
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    // A setting is on only when its value is exactly "1"; a missing or different value counts as
    // off.
    const auto si = [ctx](const char* nome) { return ctx->ValoreTabX(S(nome), false).trimmed() == QLatin1String("1"); };
    const bool popolaTrasporto = si("PopolaTraspDDT");

    const auto ordine = leggi(S("SELECT SPESETRASPORTO, SPESEIMBALLO, INFO1, PESO, COLLI, TRASPORTOACURA, VETTORE, PORTO, "
                                "ASPETTOBENI, ORAINIZIOTRASP, DATAINIZIOTRASP FROM ORDC WHERE ID = :ID"),
                              {{S("ID"), IdOrdine.toLongLong()}});
    if (ordine.empty()) throw ErroreFastDDT(S("Fallita creazione DDT:") + QLatin1Char('\r') + S("Ordine non trovato"));
    const QVariantList& o = ordine[0];

    // The customer's destination; the rest from the invoice holder when
    // the customer has one.
    const QString colonne = S("INTESTATARIOFATTURA, DRAGSOC1, DINDIRIZZO1, DCAP1, DCITTA1, DPROVINCIA1, DNAZIONE1, "
                              "VETTOREABITUALE, PORTO, CODICEPAGAMENTO, CODICEBANCA, DESCRIZIONEBANCA, CODICEBANCAABI, "
                              "CODICESPORTELLOCAB, NCONTOCORRENTE, AGENTE, DATAFINEESENZIONE, "
                              "PROTOCOLLOESAGENZIAENTRATE, NOTETECNICHE");
    // Each column is read twice, from the customer (C) and from the invoice holder (H), after the
    // server's date in position 0. Column i of the list lands at 1 + 2i for the customer and 2 +
    // 2i for the holder: PORTO, with index 8, is c[17] and c[18]. The split needs exactly a comma
    // and one space between the names.
    QString sqlCliente = S("SELECT CURRENT_DATE");
    for (const QString& c : colonne.split(S(", "))) sqlCliente += S(", C.") + c + S(", H.") + c;
    sqlCliente += S(" FROM CLIENTI C LEFT JOIN CLIENTI H ON H.CODICE = C.INTESTATARIOFATTURA WHERE C.CODICE = :CODICE");
    const auto cliente = leggi(sqlCliente, {{S("CODICE"), ClienteOrdine}});
    if (cliente.empty())
        throw ErroreFastDDT(S("Fallita creazione DDT:") + QLatin1Char('\r') + S("Cliente ") + tra(ClienteOrdine) +
                            S(" non trovato"));
    const QVariantList& c = cliente[0];
    const QDate oggi = c[0].toDate();
    const QStringList nomi = colonne.split(S(", "));
    // The name must be one of those in colonne: for another, indexOf gives -1 and the position
    // falls outside the row.
    const auto proprio = [&](const char* nome) { return c[1 + 2 * nomi.indexOf(S(nome))]; };
    const bool conIntestatario = !testo(proprio("INTESTATARIOFATTURA")).isEmpty();
    // The holder replaces the customer as a whole, not field by field: when a holder is set, a
    // field empty there stays empty even if the customer has a value.
    const auto fatt = [&](const char* nome) { return c[1 + 2 * nomi.indexOf(S(nome)) + (conIntestatario ? 1 : 0)]; };

    const tagnote::TagNoteTecniche tag = tagnote::TagNoteTecniche::Leggi(testo(fatt("NOTETECNICHE")));

    // Transport.
    QString vettore = testo(fatt("VETTOREABITUALE"));
    // A usual carrier implies transport by "VETTORE"; a non-empty tag in the technical notes takes
    // precedence over it.
    QString aCura = vettore.isEmpty() ? QString() : S("VETTORE");
    if (tag.TrasportoACura && !tag.TrasportoACura->isEmpty()) aCura = tag.TrasportoACura->toUpper();
    QString porto = testo(fatt("PORTO"));
    QString aspetto;
    if (tag.AspettoBeni && !tag.AspettoBeni->isEmpty()) {
        bool numerico = false;
        const qint64 codice = tag.AspettoBeni->trimmed().toLongLong(&numerico);
        // A tag that is not a number stops the creation, while a number that ASPETTO does not know
        // just leaves the description empty.
        if (!numerico)
            throw ErroreFastDDT(S("Fallita creazione DDT:") + QLatin1Char('\r') + S("Il codice aspetto dei beni ") +
                                tra(*tag.AspettoBeni) + S(" delle note del cliente non è un numero"));
        const auto a = leggi(S("SELECT DESCRIZIONE FROM ASPETTO WHERE CODICE = :CODICE"), {{S("CODICE"), codice}});
        if (!a.empty()) aspetto = testo(a[0][0]);
    }
    // The order's transport data come in as a set, only when the customer gives none of the four.
    // A customer with just PORTO filled in keeps the other three empty, so the two sources are
    // never mixed.
    if (popolaTrasporto && aCura.isEmpty() && vettore.isEmpty() && porto.isEmpty() && aspetto.isEmpty()) {
        aCura = testo(o[5]);
        vettore = testo(o[6]);
        porto = testo(o[7]);
        aspetto = testo(o[8]);
    }

    // The document type of the customer's notes, with its pre-movement.
    if (tag.TipoDocumento) {
        // The pre-movement flag belongs to the document type, so it has to be read again whenever
        // the type changes. Both are fields of the form and keep the new value after this call.
        TipoDocDDT = *tag.TipoDocumento;
        const auto t = leggi(S("SELECT CAUPREMAG FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO"), {{S("TIPO"), TipoDocDDT}});
        PreMovimento = !t.empty() && !testo(t[0][0]).isEmpty();
    }
    // Must come after the type is final, since the default causal is looked up by TipoDocDDT.
    QString causale = tag.CausaleTrasporto ? *tag.CausaleTrasporto : QString();
    if (causale.isEmpty()) {
        const auto t = leggi(S("SELECT CAUTRASDEF FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO"), {{S("TIPO"), TipoDocDDT}});
        if (!t.empty()) causale = testo(t[0][0]);
    }

    // The exemption holds up to its last day.
    const QString protocollo = testo(fatt("PROTOCOLLOESAGENZIAENTRATE"));
    const QVariant fine = fatt("DATAFINEESENZIONE");
    // Needs both a protocol and an end date: with either missing there is no exemption. The
    // comparison uses the database's date, not the workstation's.
    const bool esenzione = !protocollo.isEmpty() && !fine.isNull() && oggi <= fine.toDate();

    // A generator value is not given back if a later step fails, so gaps in the IDs are normal.
    const QString id = ctx->ValoreGeneratore(S("IDDDTCOUNTER"));
    TDataModuleLert documenti(DataModule()->SlotContesto);
    // Built before the number is asked for and destroyed when the function ends, after the insert
    // has committed or failed. Giving it a narrower scope would end it before the number is stored
    // in the note.
    TTenutaNumerazione tenuta(documenti);
    const QString numero = documenti.NumeroDocumentoDDT(LineaDDT, oggi);

    // Zero and negative amounts are stored as NULL, like missing ones.
    const auto sopraZero = [](const QVariant& v) { return !v.isNull() && v.toDouble() > 0 ? v : QVariant(); };
    QString note;
    if (tag.NoteConsegna) note = tag.NoteConsegna->toUpper().replace(QLatin1Char('\''), S("´"));
    // This one list yields both the insert's column names and its parameters, so a column is added
    // or removed here alone. Destination fields come from the customer (proprio), payment, bank
    // and agent from the invoice holder when there is one (fatt). SERDOC is the line followed by
    // the ID padded to at least five digits: ID 42 on line "A" gives "A00042", while 123456 is
    // kept whole.
    const ParametriSql valori{
        {S("ID"), id.toLongLong()},
        {S("LINEA"), LineaDDT},
        {S("DATADOCUMENTO"), oggi},
        {S("NDOCUMENTO"), oNull(numero)},
        {S("CODICECLIENTE"), ClienteOrdine},
        {S("RAGSOCDEST"), oNull(testo(proprio("DRAGSOC1")))},
        {S("INDIRIZZODEST"), oNull(testo(proprio("DINDIRIZZO1")))},
        {S("CAPDEST"), oNull(testo(proprio("DCAP1")))},
        {S("CITTADEST"), oNull(testo(proprio("DCITTA1")))},
        {S("PROVINCIADEST"), oNull(testo(proprio("DPROVINCIA1")))},
        {S("NAZIONEDEST"), oNull(testo(proprio("DNAZIONE1")))},
        {S("CAUSALETRASPORTO"), oNull(causale)},
        {S("DATAINIZIOTRASP"), popolaTrasporto ? o[10] : QVariant()},
        {S("ORAINIZIOTRASP"), popolaTrasporto && !testo(o[9]).isEmpty() ? o[9] : QVariant()},
        {S("TRASPORTOACURA"), oNull(aCura)},
        {S("VETTORE"), oNull(vettore)},
        {S("PORTO"), oNull(porto)},
        {S("PESO"), popolaTrasporto ? sopraZero(o[3]) : QVariant()},
        {S("COLLI"), popolaTrasporto && !o[4].isNull() && o[4].toDouble() != 0 ? o[4] : QVariant()},
        {S("ASPETTOBENI"), oNull(aspetto)},
        {S("SPESETRASPORTO"), sopraZero(o[0])},
        {S("SPESEIMBALLO"), sopraZero(o[1])},
        {S("NOTE"), oNull(note)},
        {S("LUOGODIPARTENZA"), tag.Partenza ? oNull(*tag.Partenza) : QVariant()},
        {S("FATTURATO"), 0},
        {S("STAMPATO"), S("0")},
        {S("SCARICATO"), 0},
        {S("TIPODOCUMENTO"), TipoDocDDT},
        {S("CODICEINTESTATARIOFATT"), oNull(testo(proprio("INTESTATARIOFATTURA")))},
        {S("STATOCONTOTERZI"), 0},
        {S("GENERARENOTEESENZIONE"), esenzione ? 1 : 0},
        {S("CODICEPAGAMENTO"), oNull(testo(fatt("CODICEPAGAMENTO")))},
        {S("CODICEBANCA"), oNull(testo(fatt("CODICEBANCA")))},
        {S("BANCA"), oNull(testo(fatt("DESCRIZIONEBANCA")))},
        {S("CODICEBANCAABI"), oNull(testo(fatt("CODICEBANCAABI")))},
        {S("CODICESPORTELLOCAB"), oNull(testo(fatt("CODICESPORTELLOCAB")))},
        {S("NCONTOCORRENTE"), oNull(testo(fatt("NCONTOCORRENTE")))},
        {S("AGENTE"), oNull(testo(fatt("AGENTE")))},
        {S("OPERATORE"), ctx->GetNumUser()},
        {S("INFO1"), si("Info1OrdCSuDDT") ? sopraZero(o[2]) : QVariant()},
        {S("PROTOCOLLOESAGENZIAENTRATE"), esenzione ? QVariant(protocollo) : QVariant()},
        {S("SERDOC"), LineaDDT + QStringLiteral("%1").arg(id.toLongLong(), 5, 10, QLatin1Char('0'))},
    };
    QStringList campi;
    for (const auto& v : valori) campi << v.first;
    // Both kinds of failure leave as ErroreFastDDT under the same heading, with the database's
    // text after it, so the caller shows one form of message for a note that could not be written.
    try {
        TransazionePropria tp(&db);
        TAmbitoScrittura ambito(db, tp.tr);
        ambito.Esegui(TestoInserimento(S("DDT"), campi), valori);
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        throw ErroreFastDDT(S("Fallita creazione DDT:") + QLatin1Char('\r') + e.testo());
    } catch (const plat::DbError& e) {
        throw ErroreFastDDT(S("Fallita creazione DDT:") + QLatin1Char('\r') + e.text());
    }
    return id;
}

// ------------------------------------------------------------------ article page

TFastDDTForm::Somme TFastDDTForm::sommeArticolo(const QString& articolo)
{
    // The text is built once and reused, as this runs on every article scan, before and after the
    // addition.
    static const QString sql = fastddt::IstruzioneSommeArticolo();
    const auto r = leggi(sql, {{S("ORDINE"), IdOrdine.toLongLong()}, {S("CAUSALE"), CausaleOrdine}, {S("ARTICOLO"), articolo}});
    Somme s;
    if (r.empty()) return s;
    s.Movimenti = r[0][0].toLongLong();
    s.Richiesta = r[0][1].toDouble();
    s.Evasa = r[0][2].toDouble();
    s.Codificato = r[0][3].toLongLong() > 0;
    return s;
}

// The note may also hold rows of the same article from other orders, since an existing note can be
// extended; the join on the movement counts only those of this order. A sum over no rows is NULL
// and becomes 0.
double TFastDDTForm::quantitaNelDDT(const QString& articolo)
{
    const auto r = leggi(S("SELECT SUM(R.QUANTITAINCIFRE) FROM RIGHEDDT R JOIN MOVORD M ON M.ID = R.RIFMOVORD "
                           "WHERE R.CODICEDOCUMENTO = :DDT AND R.CODICEARTICOLO = :ARTICOLO AND M.RIFIDDOC = :ORDINE "
                           "AND M.CAUSALE = :CAUSALE"),
                         {{S("DDT"), IdDDT.toLongLong()},
                          {S("ARTICOLO"), articolo},
                          {S("ORDINE"), IdOrdine.toLongLong()},
                          {S("CAUSALE"), CausaleOrdine}});
    return r.empty() || r[0][0].isNull() ? 0 : r[0][0].toDouble();
}

// The barcode is taken as the article code itself. The checks go from general to specific, because
// an uncoded article would also have no movements and would get the wrong message. Quantities are
// those of the whole order: with 5 asked and 5 fulfilled the scan is refused even if another note
// holds them.
void TFastDDTForm::Articolo_EditBarcodeKeyPress(const QString& barcode)
{
    // The destructor brings the article page back on every way out, refusals and exceptions
    // included, and after the grid has been updated.
    struct Pronto {
        TFastDDTForm* f;
        ~Pronto() { f->ImpostaPagina(1); }
    } pronto{this};
    const Somme s = sommeArticolo(barcode);
    if (!s.Codificato) {
        MostraAvviso(S("Il barcode sparato non corrisponde ad un articolo codificato"));
        return;
    }
    if (s.Movimenti == 0) {
        MostraAvviso(S("L'articolo sparato non è richiesto dall'ordine"));
        return;
    }
    if (s.Richiesta == 0) {
        MostraAvviso(S("L'articolo sparato non ha quantità da evadere"));
        return;
    }
    if (s.Evasa >= s.Richiesta) {
        MostraAvviso(S("L'articolo sparato è già stato totalmente evaso"));
        return;
    }
    if (!AggiungiQuantita(barcode, 1)) return;
    // Only a scan that was really added enters the chronology. Numbers start at 1: with an empty
    // list the size 0 gives 1.
    Griglia->Crono.push_back({int(Griglia->Crono.size()) + 1, barcode});
    aggiornaArticoloScansionato(barcode);
}

// Refreshes the scanned article alone instead of reloading the order on each scan. The binary
// search needs Griglia->Art sorted by article code with QString's own ordering; another sort order
// would make it miss articles that are there.
void TFastDDTForm::aggiornaArticoloScansionato(const QString& articolo)
{
    auto& art = Griglia->Art;
    const auto riga = std::lower_bound(art.begin(), art.end(), articolo,
                                       [](const TGrigliaFastDDT::RigaArt& r, const QString& c) { return r.Articolo < c; });
    // An article absent from the loaded rows means they no longer match the order, so everything
    // is loaded again.
    if (riga == art.end() || riga->Articolo != articolo) {
        CaricaArticoliOrdine();
        PropostaArticolo(QString(), true);
        return;
    }
    const Somme s = sommeArticolo(articolo);
    // The grid holds whole units and the conversion drops the fraction: 2.75 shows as 2.
    riga->QtaOrdine = qint64(s.Richiesta);
    riga->QtaSparata = qint64(s.Evasa);
    // The same rows shown: the cells change in place, so that the rows'
    // header (their numbers) is not measured again; the view is left as a
    // reset leaves it: no current row, no selection, the column widths
    // computed for those rows (a header keeps its sections' sizes through
    // a reset).
    if (Griglia->AggiornaValori()) {
        Articolo_Grid->selectionModel()->clear();
        riapplicaLarghezze();
    }
    VaiARiga(0);
    // The lowest code of the order, unless nothing is left open.
    qint64 aperta = 0;
    // Only the total decides: with 2 of 2 for the first code and 1 of 3 for the second, 2 units
    // are open and the first code is proposed. The rows cannot be empty here, since the scanned
    // article was found among them, so front() is valid.
    for (const auto& r : art) aperta += r.QtaOrdine - r.QtaSparata;
    if (aperta == 0) {
        Articolo_LabelArticoloProposto->setText(S("ORDINE EVASO"));
        return;
    }
    ArticoloProposto = art.front().Articolo;
    Articolo_LabelArticoloProposto->setText(ArticoloProposto);
}

// An empty result means that the user has already been told why, so callers just return. On
// success nelDDT holds the article's quantity in this note for this order, never 0.
QString TFastDDTForm::articoloSelezionato(double& nelDDT)
{
    const int riga = RigaCorrente();
    if (riga < 0) {
        MostraAvviso(S("Nessun articolo selezionato in griglia"));
        return QString();
    }
    const QString articolo = Griglia->Articolo(riga);
    const QString nonSparato = S("Articolo ") + tra(articolo) + S(" non ancora sparato");
    const int vista = Griglia->Vista();
    // In these two views the loaded row can already answer, sparing a query. It cannot replace the
    // check below: QtaSparata covers the whole order, so an article with 3 units fulfilled in an
    // earlier note and none in this one passes here and is stopped there.
    if ((vista == 1 || vista == 3) && Griglia->Art[size_t(Griglia->RigaArticoli(riga))].QtaSparata == 0) {
        MostraAvviso(nonSparato);
        return QString();
    }
    nelDDT = quantitaNelDDT(articolo);
    if (nelDDT == 0) {
        MostraAvviso(nonSparato);
        return QString();
    }
    return articolo;
}

void TFastDDTForm::Articolo_ButtonQtaClick()
{
    // Declared before the dialog and so destroyed after it: the focus moves once the dialog is
    // gone.
    const FuocoAlCampo pronto{Articolo_EditBarcode};
    double r = 0;
    const QString articolo = articoloSelezionato(r);
    if (articolo.isEmpty()) return;
    TFastDDTQtaForm d(this, DM());
    d.ImpostaQuantita(int(r));
    if (d.showModal() != plat::mrOk) return;
    // The user enters the total wanted in the note, not a difference.
    const int t = d.LeggiQuantita();
    bool fatto = false;
    if (t == r) {
        MostraAvviso(S("Nel DDT è già stata riportata quantità ") + quantita(r) + S(" per l'articolo ") + tra(articolo));
        return;
    }
    if (t == 0) {
        fatto = TogliQuantita(articolo, int(r));
    } else {
        // The limit is the quantity ordered less the cancelled, read again after the dialog
        // closes. Going down to 0 skips this check, as it adds nothing.
        const double p = sommeArticolo(articolo).Richiesta;
        if (p < t) {
            MostraAvviso(S("La quantità massima evadibile per l'articolo ") + tra(articolo) + S(" è ") + quantita(p));
            return;
        }
        // Turns the total into a difference: from 3, entering 5 adds 2 and entering 1 takes off 2.
        // An equal total has already returned above, so the difference is never 0.
        fatto = t > r ? AggiungiQuantita(articolo, t - int(r)) : TogliQuantita(articolo, int(r) - t);
    }
    if (fatto) AggiornaDopoQuantita();
}

void TFastDDTForm::Articolo_ButtonEliminaClick()
{
    const FuocoAlCampo pronto{Articolo_EditBarcode};
    double r = 0;
    const QString articolo = articoloSelezionato(r);
    if (articolo.isEmpty()) return;
    // Anything but an explicit yes leaves the note as it is.
    if (ChiediConferma(S("Rimuovere l'articolo ") + tra(articolo) + S(" dal DDT? (ripristino q.tà da evadere)") +
                       QLatin1Char('\r') + S("Nota: eventuali ") + S("annotazioni accessorie nel testo dovranno essere gestite ") +
                       S("manualmente")) != plat::mrYes)
        return;
    // Takes off the whole quantity that articoloSelezionato found, the same as entering 0 in the
    // quantity dialog.
    if (TogliQuantita(articolo, int(r))) AggiornaDopoQuantita();
}

void TFastDDTForm::AggiornaDopoQuantita()
{
    const bool lista = Griglia->Vista() != 0;
    // Remembers the position among the articles, not the row on screen, because the reload can
    // hide rows and shift those below. It has to be read before CaricaArticoliOrdine. In view 0 no
    // row is restored.
    const int ricordata = lista ? Griglia->RigaArticoli(RigaCorrente()) : -1;
    CaricaArticoliOrdine();
    if (lista && ricordata >= 0) {
        // A row the view now hides leaves the current row on the one that
        // took its place, else on the last.
        int riga = Griglia->RigaMostrata(ricordata);
        if (riga < 0) {
            riga = Griglia->rowCount() - 1;
            // Finds the first shown row past the remembered article, relying on the view listing
            // articles in ascending position. If 2, 5 and 7 were shown and 5 is now hidden, row 1
            // (article 7) is chosen; if 7 is the hidden one, nothing follows it and the last row
            // stays chosen. An empty view gives -1.
            for (int i = 0; i < Griglia->rowCount(); ++i)
                if (Griglia->RigaArticoli(i) > ricordata) {
                    riga = i;
                    break;
                }
        }
        VaiARiga(riga);
    }
    PropostaArticolo(QString(), true);
}

} // namespace warf
