// The journal's commands on the document behind the current registration:
// its instalments, the withholding record of a supplier invoice and the
// invoice itself shown by the document library.
#include "accounting/journal/PartitaForm.h"

#include <cmath>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/Registrazioni.h"
#include "accounting/contab/RitenuteAcconto.h"
#include "accounting/instalments/ScadPagForm.h"
#include "accounting/journal/PartitaEdit1Frame.h"
#include "accounting/ritenute/FattRaForm.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

namespace {

// Releases the registration's lock when the command ends, however it ends.
struct RilascioBlocco {
    TDataModuleContabF& modulo;
    // An exception leaving a destructor would end the program, so a release that fails is
    // swallowed.
    ~RilascioBlocco()
    {
        try {
            modulo.CheckLockPNota(QString(), false);
        } catch (...) {
        }
    }
};

// Null and blank fields both come back as an empty string, so callers need only isEmpty() to
// refuse a missing value.
QString testoRiga(plat::Dataset& ds, const char* campo)
{
    const plat::Field& f = ds.fieldByName(QLatin1String(campo));
    return f.isNull() ? QString() : f.asString().trimmed();
}

double numeroRiga(plat::Dataset& ds, const char* campo)
{
    const plat::Field& f = ds.fieldByName(QLatin1String(campo));
    return f.isNull() ? 0 : f.asFloat();
}

} // namespace

// ---------------------------------------------------------------- instalments

void TPartitaForm::FramePartitaEdit1_1ButtonScadenzeClick()
{
    if (!ControllaRegistrazione()) return;
    // The guard is created only once ControllaRegistrazione has accepted the registration, so a
    // refusal there releases nothing. From here each return gives the lock back, and on the normal
    // path it is held while the instalment window is open and until the final refresh is done.
    RilascioBlocco rilascio{Modulo()};
    plat::Dataset& ds = QueryPNota;
    if (ds.fieldByName(QStringLiteral("DATADOCUMENTO")).isNull() || ds.fieldByName(QStringLiteral("NDOCUMENTO")).isNull()) {
        Avviso(QStringLiteral("I riferimenti documento sono mancanti o incompleti"));
        return;
    }
    const QString codiceCausale = testoRiga(ds, "CAUSALE");
    TCausale causale;
    if (!Modulo().DecodificaCausale(codiceCausale, causale)) {
        Avviso(QStringLiteral("Causale \"") + codiceCausale + QStringLiteral("\" non valida"));
        return;
    }
    if (causale.CliFor == cfFornitore && ds.fieldByName(QStringLiteral("CODICEFORNITORE")).isNull()) {
        Avviso(QStringLiteral("Attenzione: il codice fornitore è obbligatorio"));
        return;
    }
    // Past this test CliFor has one of two values, which is why a single flag is enough for
    // InfoScadenze: true for a customer, false for a supplier.
    if (causale.CliFor != cfCliente && causale.CliFor != cfFornitore) {
        Avviso(QStringLiteral("La causale corrente non è configurata per distinguere se il soggetto coinvolto è un "
                              "cliente o un fornitore"));
        return;
    }
    // Copied before the window opens, so the last line checks the instalments of the registration
    // the command started on, even if another one has become current.
    const QString codice = CodiceInterno;
    {
        TScadPagForm finestra(this, TabX, FramePartitaEdit1_1->InfoScadenze(causale.CliFor == cfCliente));
        finestra.showModal();
    }
    AggiornaVisualizzazione();
    FramePartitaEdit1_1->VerificaPresenzaScadenze(codice);
}

// ---------------------------------------------------------------- withholding record

void TPartitaForm::FramePartitaEdit1_1ButtonRitenutaClick()
{
    // The command looks for the withholding record of this invoice and creates it when there is
    // none; both paths then meet at the register window, opened on the record's ID.
    AggiornaVisualizzazione();
    if (!QueryPNota.active() || QueryPNota.isEmpty()) {
        Avviso(QStringLiteral("Nessuna registrazione selezionata"));
        return;
    }
    // Only the lock is checked: the record does not change the registration.
    if (!BloccaRegistrazione()) return;
    // Given back at once, so the returns below need no guard and the register window opens without
    // this command holding the lock.
    Modulo().CheckLockPNota(QString(), false);

    plat::Dataset& ds = QueryPNota;
    const QString codice = CodiceInterno;
    if (testoRiga(ds, "CAUSALE").isEmpty()) return Avviso(QStringLiteral("Attenzione: causale non definita"));
    const QDate dataFattura = ds.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
    if (!dataFattura.isValid()) return Avviso(QStringLiteral("Attenzione: non è stata impostata la data della fattura"));
    const QString numero = testoRiga(ds, "NDOCUMENTO");
    if (numero.isEmpty()) return Avviso(QStringLiteral("Attenzione: non è stato impostato il numero della fattura"));
    const QString fornitore = testoRiga(ds, "CODICEFORNITORE");
    if (fornitore.isEmpty()) return Avviso(QStringLiteral("Attenzione: fornitore non definito"));

    TTabXForm& ctx = Contesto();
    plat::Database& db = ctx.IBDatabase1;
    // The supplier's withholding causal.
    double percImponibile = 0, percRitenuta = 0, percEnasarco = 0;
    // The left joins keep the supplier's row even when it has no withholding causal: the
    // percentages then arrive null, are read as 0, and the command goes on. The warning therefore
    // concerns only a code absent from FORNITO.
    if (!LeggiRiga(db,
                   QStringLiteral("SELECT C.PERCIMPDAASSARIT, C.PERCENTUALERITACC, C.ENASARCO, C.PERCENASARCO FROM FORNITO F "
                                  "LEFT JOIN FORNRA R ON R.CODICE = F.CODICE LEFT JOIN CAURITA C ON "
                                  "C.CODICE = R.CAUSALERITENUTA WHERE F.CODICE = :CODICE"),
                   {{QStringLiteral("CODICE"), fornitore}}, [&](const plat::Statement& s) {
                       auto numero = [&](int i) { return s.field(i).isNull() ? 0.0 : s.field(i).asFloat(); };
                       percImponibile = numero(0);
                       percRitenuta = numero(1);
                       // The percentage counts only when the ENASARCO column is not zero: with 0
                       // and 8.5 the result is 0, with 1 and 8.5 it is 8.5.
                       percEnasarco = numero(2) != 0 ? numero(3) : 0;
                   })) {
        Avviso(QStringLiteral("Attenzione: il fornitore \"") + fornitore + QStringLiteral("\" non è codificato"));
        return;
    }
    // Shared by the search in FATTRA and the later one in FATTURECAR, so both statements must keep
    // the placeholder names DATA, NUMERO and FORNITORE.
    const ParametriSql riferimenti{{QStringLiteral("DATA"), dataFattura},
                                   {QStringLiteral("NUMERO"), numero},
                                   {QStringLiteral("FORNITORE"), fornitore}};
    QString id;
    // The call's result is not tested: if no row is found, id stays empty, and that is the sign to
    // create the record. RATA = 1 matches the instalment number set on new records below; the two
    // must change together, or this search would miss them.
    LeggiRiga(db,
              QStringLiteral("SELECT ID FROM FATTRA WHERE DATAFATTURA = :DATA AND NUMEROFATTURA = :NUMERO AND "
                             "FORNITORE = :FORNITORE AND RATA = 1"),
              riferimenti, [&](const plat::Statement& s) { id = s.field(0).asString(); });

    if (id.isEmpty()) {
        // A new record is written: a read-only profile only consults one.
        if (!VerificaModifica(diritti_)) return;
        // Stamp duty: the taxable amounts under its VAT code.
        double bollo = 0;
        const QString codiceBollo = ctx.ValoreTabX(QStringLiteral("FTE_CodIVABollo"), false).trimmed();
        // With an empty or non-integer setting the query is skipped and the stamp duty stays 0.
        // The null test is needed because SUM over no rows still returns one row, holding null.
        bool bolloNumerico = false;
        const int codiceIvaBollo = codiceBollo.toInt(&bolloNumerico);
        if (bolloNumerico)
            LeggiRiga(db,
                      QStringLiteral("SELECT SUM(IMPONIBILE) FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = :CODICE AND "
                                     "CODICEIVA = :IVA"),
                      {{QStringLiteral("CODICE"), codice.toLongLong()}, {QStringLiteral("IVA"), codiceIvaBollo}},
                      [&](const plat::Statement& s) { bollo = s.field(0).isNull() ? 0 : s.field(0).asFloat(); });
        // The social-security contribution of the purchase invoice.
        double contributo = 0, baseContributo = 0;
        // If no purchase invoice is found both amounts stay 0, and a zero base later switches off
        // the comparison of the withheld amount.
        LeggiRiga(db,
                  QStringLiteral("SELECT IMPORTOCONTRIBUTOCASSAPREV, IMPONIBILECASSAPREV FROM FATTURECAR WHERE "
                                 "DATADOCUMENTO = :DATA AND NDOCUMENTO = :NUMERO AND CODICEFORNITORE = :FORNITORE"),
                  riferimenti, [&](const plat::Statement& s) {
                      contributo = s.field(0).isNull() ? 0 : s.field(0).asFloat();
                      baseContributo = s.field(1).isNull() ? 0 : s.field(1).asFloat();
                  });
        // VAT: the tax of the movements whose VAT code exists, by side.
        double iva = 0;
        {
            TransazioneLettura tr(&db);
            plat::Statement s(&db, tr.get());
            s.setSql(QStringLiteral("SELECT M.DAREAVERE, M.IMPOSTA FROM PNOTAMOV M JOIN CODIVA C ON C.CODICE = "
                                    "M.CODICEIVA WHERE M.CODICEREGISTRAZIONE = :CODICE"));
            s.setParam(QStringLiteral("CODICE"), codice.toLongLong());
            for (s.execQuery(); !s.eof(); s.next()) {
                const double imposta = s.field(1).isNull() ? 0 : s.field(1).asFloat();
                const QString lato = s.field(0).asString().trimmed();
                // Debits add and credits subtract: a D row of 220 and an A row of 20 give 200. A
                // row with neither letter changes nothing.
                if (lato == QLatin1String("D")) iva += imposta;
                else if (lato == QLatin1String("A")) iva -= imposta;
            }
        }
        const double imponibile = numeroRiga(ds, "IMPONIBILE");
        bool metodoNumerico = false;
        const int metodo = ctx.ValoreTabX(QStringLiteral("MetodoComponesiRitAcc"), false).trimmed().toInt(&metodoNumerico);

        TFattRa f;
        // The reset must come before the assignments. Fields not assigned below keep the value it
        // gives them, among them the payment date unless its setting is "1".
        TRitenuteAcconto::ResetFattRa(f);
        f.DataFattura = dataFattura;
        f.NumeroFattura = numero;
        f.Fornitore = fornitore;
        f.Rata = 1;
        // A missing, non-numeric or 0 method takes the stamp duty out of the taxable amount, 1
        // leaves it in, and other numbers give 0. With 1002 taxable and 2 of stamp duty the fee is
        // 1000, 1002 or 0; Rimborsi receives the 2 in all three cases.
        f.Compensi = !metodoNumerico || metodo == 0 ? imponibile - bollo : metodo == 1 ? imponibile : 0;
        f.Iva = iva;
        f.Rimborsi = bollo;
        f.AltreSommeNonSogg = contributo;
        f.PercDaAssARitenuta = percImponibile;
        f.PercRitenuta = percRitenuta;
        f.PercEnasarco = percEnasarco;
        if (ctx.ValoreTabX(QStringLiteral("MetodoDataPagamentoRitAcc"), false).trimmed() == QLatin1String("1"))
            f.DataPagamento = dataFattura;
        TRitenuteAcconto ritenute(ModuloContabile);
        // Runs after the inputs are filled in and before the comparison and the write, which both
        // need the calculated record.
        ritenute.CalcolaFattRa(f, false);
        // Compares the withheld amount with the one expected from the invoice's contribution base:
        // at 20% of 1000, 200 is expected, so 201.50 brings the warning and 200.80 does not. It
        // only informs; the record is written either way.
        if (baseContributo != 0) {
            const double atteso = f.PercRitenuta / 100.0 * baseContributo;
            if (std::fabs(f.ImportoRitenuta - atteso) > 1.0)
                Avviso(QStringLiteral("Sospetto calcolo erato importo ritenuta (") +
                       FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), f.ImportoRitenuta) +
                       QStringLiteral(") desunto da confronto con dati fattura originale (") +
                       FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), atteso) + QLatin1Char(')'));
        }
        try {
            ctx.IBTransaction1.startIfNeeded();
            ritenute.ScriviFattRa(f, ctx.IBTransaction1);
        } catch (const std::exception& e) {
            // An accounting error is shown with its own text, other standard exceptions with
            // what() read as UTF-8. In both cases the command ends without opening the register.
            const auto* c = dynamic_cast<const ErroreContabilita*>(&e);
            Errore(QStringLiteral("Errore interno durante l'inserimento della ritenuta d'acconto.\n") +
                   (c ? c->testo() : QString::fromUtf8(e.what())));
            return;
        }
        id = QString::number(f.Id);
    }

    {
        TFattRaForm registro(this, ModuloContabile);
        if (registro.SelezionaFattRa(id))
            registro.showModal();
        else
            Avviso(QStringLiteral("Ritenuta con ID ") + id + QStringLiteral(" non trovata"));
    }
    // If the journal query was closed in the meantime, the list is reopened with the code saved at
    // the start of the command.
    if (!QueryPNota.active()) riapriLista(codice);
}

// ---------------------------------------------------------------- the invoice

void TPartitaForm::FramePartitaEdit1_1ButtonVisualizzaDocClick()
{
    AggiornaVisualizzazione();
    if (!QueryPNota.active() || QueryPNota.isEmpty()) {
        Avviso(QStringLiteral("Nessuna registrazione selezionata"));
        return;
    }
    // The register is checked before the lock is taken, so these refusals have nothing to release.
    const QString registro = testoRiga(QueryPNota, "TIPOREGISTROIVA");
    if (registro.isEmpty()) return Avviso(QStringLiteral("La registrazione non ha un registro IVA"));
    TTabXForm& ctx = Contesto();
    QString tipoIva;
    if (!LeggiRiga(ctx.IBDatabase1, QStringLiteral("SELECT TIPOIVA FROM TIPOREG WHERE CODICE = :CODICE"),
                   {{QStringLiteral("CODICE"), registro}},
                   [&](const plat::Statement& s) { tipoIva = TestoCampo(s, "TIPOIVA"); }))
        return Avviso(QStringLiteral("Registro IVA non riconosciuto"));
    // Type "C" stands for purchases and every other type is treated as sales. The flag picks both
    // the table searched below and the library function called, so the two choices have to stay
    // paired.
    const bool acquisti = tipoIva == QLatin1String("C");

    if (!BloccaRegistrazione()) return;
    RilascioBlocco rilascio{Modulo()};
    qint32 id = 0;
    QString linea;
    if (!LeggiRiga(ctx.IBDatabase1,
                   QStringLiteral("SELECT ID, LINEA FROM ") +
                       (acquisti ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE")) +
                       QStringLiteral(" WHERE IDPNOTA = :CODICE"),
                   {{QStringLiteral("CODICE"), CodiceInterno.toLongLong()}}, [&](const plat::Statement& s) {
                       id = qint32(s.field(0).asInt64());
                       linea = TestoCampo(s, "LINEA");
                   }))
        return Avviso(QStringLiteral("Documento non trovato"));

    plat::SiblingLibrary libreria;
    if (!libreria.load(QStringLiteral("Lert.dll")))
        return Avviso(QStringLiteral("Attenzione: file \"Lert.dll\" mancante"));
    using Visualizza = void (*)(qint32, qint32, const char*);
    // The cast is not checked against the library: the arguments declared in Visualizza must be
    // those of both exported functions, which share this one signature.
    const auto funzione = libreria.function<Visualizza>(acquisti ? "VisualizzaFatturaCarico" : "VisualizzaFattura");
    if (!funzione) return Avviso(QStringLiteral("Attenzione: funzione di chiamata non trovata nel file \"Lert.dll\""));
    // Kept in a named variable because the function receives a bare pointer into these bytes,
    // which must stay valid until the call returns.
    const QByteArray testoLinea = linea.toUtf8();
    funzione(qint32(ctx.GetNumUser()), id, testoLinea.constData());
    libreria.unload();
}

} // namespace warf
