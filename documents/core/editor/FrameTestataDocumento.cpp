#include "documents/core/editor/FrameTestataDocumento.h"

#include <QPalette>
#include <QPlainTextEdit>

#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/CodiceIntero.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"

namespace warf {

// ---------------------------------------------------------------- the page

TFrameTestataDocumento::TFrameTestataDocumento(QWidget* parent) : plat::Frame(parent) {}

TFrameTestataDocumento::~TFrameTestataDocumento()
{
    TimerCodiceCliente.stop();
    QueryAux1.close();
    QueryAux2.close();
    Transazione2.forceEnd();
}

void TFrameTestataDocumento::SettaFocusIniziale()
{
    if (EditCodiceCliente->isVisible() && EditCodiceCliente->isEnabled()) EditCodiceCliente->setFocus();
}

QString TFrameTestataDocumento::campo(const QString& nome) const
{
    plat::Query* lista = ListaDocumenti();
    if (!lista || !lista->active() || lista->isEmpty()) return {};
    plat::Field* f = lista->findField(nome);
    return f && !f->isNull() ? f->asString() : QString();
}

QString TFrameTestataDocumento::impostazione(const QString& nome, bool perUtente) const
{
    return ModuloDocumenti ? ModuloDocumenti->ValoreTabX(nome, perUtente) : QString();
}

// ---------------------------------------------------------------- builders

QPushButton* TFrameTestataDocumento::pulsante(const QString& testo, const char* nome)
{
    auto* b = new QPushButton(testo, this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* TFrameTestataDocumento::casella(const char* nome, int lunghezza, bool soloLettura)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    if (lunghezza > 0) e->setMaxLength(lunghezza);
    e->setReadOnly(soloLettura);
    return e;
}

QLabel* TFrameTestataDocumento::etichetta(const char* nome, const QString& testo)
{
    auto* l = new QLabel(testo, this);
    if (nome) l->setObjectName(QString::fromLatin1(nome));
    return l;
}

TEditData* TFrameTestataDocumento::casellaData(const char* nome)
{
    auto* e = new TEditData(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(10);
    return e;
}

QComboBox* TFrameTestataDocumento::scelta(const char* nome, const QStringList& voci)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(voci);
    return c;
}

QCheckBox* TFrameTestataDocumento::spunta(const char* nome, const QString& testo)
{
    auto* c = new QCheckBox(testo, this);
    if (nome) c->setObjectName(QString::fromLatin1(nome));
    return c;
}

void TFrameTestataDocumento::marcaSolaLettura()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (!e->isReadOnly()) continue;
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, QColor(212, 208, 200));
        e->setPalette(pal);
        e->setFocusPolicy(Qt::ClickFocus);
    }
}

void TFrameTestataDocumento::svuotaControlli()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>()) m->clear();
    for (QComboBox* cb : findChildren<QComboBox*>())
        if (cb->count() > 0) cb->setCurrentIndex(0);
    for (QCheckBox* ch : findChildren<QCheckBox*>()) ch->setChecked(false);
}

bool TFrameTestataDocumento::propostaTipoLinea()
{
    if (!TipoSelezionato().isEmpty() || !ModuloDocumenti) return false;
    const int i = ComboTipoDoc->findText(ModuloDocumenti->TipoDocDefaultLinea(EditLinea->text()), Qt::MatchExactly);
    if (i <= 0) return false;
    ComboTipoDoc->setCurrentIndex(i);
    return true;
}

void TFrameTestataDocumento::mostraImmagineLinea()
{
    if (!ctx() || EditLinea->text().isEmpty()) return;
    CaricaImmagineLinea(QueryAux1, EditLinea->text(), ImmagineLinea);
}

void TFrameTestataDocumento::caricaTipiLinea(QStringList& causali)
{
    ComboTipoDoc->clear();
    causali = {QString()};
    QStringList tipi{QString()};
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT TIPODOCUMENTO, CAUTRASDEF FROM TIPIDOC WHERE LINEA = :LINEA ORDER BY TIPODOCUMENTO"),
                      {{QStringLiteral("LINEA"), EditLinea->text()}});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) {
        tipi << QueryAux1.field(0)->asString();
        causali << QueryAux1.field(1)->asString();
    }
    QueryAux1.close();
    ComboTipoDoc->addItems(tipi);
    const QString corrente = ModuloDocumenti ? ModuloDocumenti->TipoDocCorrente : QString();
    const int i = corrente.isEmpty() ? -1 : ComboTipoDoc->findText(corrente, Qt::MatchExactly);
    ComboTipoDoc->setCurrentIndex(i > 0 ? i : 0);
}

void TFrameTestataDocumento::decodificaTipo()
{
    LabelTipoDoc->clear();
    if (TTabXForm* c = ctx(); c && !TipoSelezionato().isEmpty())
        LabelTipoDoc->setText(TDecodificheTipiDoc(c, ModuloDocumenti).TipoDocumento(TipoSelezionato()));
}

QString TFrameTestataDocumento::descrizionePagamento(const QString& codice)
{
    if (codice.isEmpty() || !ctx()) return {};
    TDataModuleAzinel* azinel = ModuloDocumenti ? ModuloDocumenti->ModuloAzinel : nullptr;
    if (impostazione(QStringLiteral("ModoContabScad")).trimmed() != QLatin1String("1") && azinel &&
        azinel->FunzioneEsternaAbilitata(6))
        return azinel->DecodificaDescrizionePagamentEst(codice);
    // Payment terms are keyed by whole numbers: any other code names none.
    const std::optional<int> numero = CodiceIntero(codice);
    if (!numero) return {};
    NuovaLettura(Transazione2, QueryAux2);
    ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT DESCRIZIONE FROM PAGAMENT WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), *numero}});
    QueryAux2.open();
    const QString d = QueryAux2.eof() ? QString() : QueryAux2.field(0)->asString();
    QueryAux2.close();
    return d;
}

void TFrameTestataDocumento::proponiValuta(TValuta& pendente, bool sovrastante, const QString& divisa,
                                           const QString& descrizione, const QString& cambio)
{
    const QString m = pendente.MostraInValuta.trimmed();
    if (!m.isEmpty() && m != QLatin1String("0") && !sovrastante) return;
    if (sovrastante) pendente = {};
    if (divisa.isEmpty() || impostazione(QStringLiteral("ForDisabilitaAssValutaDoc")).trimmed() == QLatin1String("1")) return;
    if (!Conferma(QStringLiteral("Converto il documento nella valuta ") + descrizione +
                  QStringLiteral(" (al momento del memorizza)?\r- Vedi anche DISABILITA ASS VALUTA NEI DOC nelle "
                                 "inizializzazioni clienti fornitori.")))
        return;
    pendente = {QStringLiteral("1"), divisa, cambio};
}

// ---------------------------------------------------------------- the party's code box

TRichiestaApertura TFrameTestataDocumento::richiesta(const QString& modo, const QString& codice) const
{
    TRichiestaApertura r;
    r.SlotContesto = SlotContesto;
    r.Padre = const_cast<TFrameTestataDocumento*>(this);
    r.Modo = modo;
    r.Codice = codice;
    return r;
}

void TFrameTestataDocumento::scegliParte(QLineEdit* box, const QString& finestra, const std::function<void()>& aggancia)
{
    TRichiestaApertura r = richiesta(QStringLiteral("SettaPerRicerca"));
    QString codice;
    if (!ScegliCodice(finestra, r, codice)) return;
    {
        TRientro rientro(inUscita_);   // the box gets the focus and the code: no second hook-up
        box->setFocus();
        box->setText(codice);
    }
    aggancia();
}

void TFrameTestataDocumento::editaParte(QLineEdit* box, const QString& finestra, const QString& inesistente,
                                        const std::function<void()>& aggancia, const std::function<void()>& cambiato)
{
    const QString codice = box->text();
    TRichiestaApertura r =
        richiesta(codice.isEmpty() ? QStringLiteral("SettaPerRicerca") : QStringLiteral("SettaPerEditazione"), codice);
    r.Valori[QStringLiteral("AbilitaRitorno")] = true;
    const bool aperta = ApriFinestra(finestra, r);
    if (!codice.isEmpty() && !r.Esito) Avviso(inesistente);
    if (aperta && r.Scelto) {
        {
            TRientro rientro(inUscita_);
            box->setText(r.Valori[QStringLiteral("CODICE")].toString());
        }
        aggancia();
    }
    cambiato();
}

// ---------------------------------------------------------------- date and number

void TFrameTestataDocumento::cambiaDataNumero(bool conScadenze,
                                              const std::function<bool(TCambioDataNumDocForm&)>& verifica,
                                              int lunghezzaNumero)
{
    if (conScadenze) {
        Avviso(QString::fromUtf8("Attenzione: sono presenti delle scadenze.\rPer poter effettuare modifiche a Data / Numero è "
                                 "necessario azzerare prima le scadenze "));
        return;
    }
    TCambioDataNumDocForm dialogo(this);
    if (lunghezzaNumero > 0) dialogo.EditNumeroDoc->setMaxLength(lunghezzaNumero);
    dialogo.EditDataDoc->setText(EditDataDocumento->text());
    dialogo.EditNumeroDoc->setText(EditNDocumento->text());
    dialogo.ConsentiChiusura = [&verifica, &dialogo] { return verifica(dialogo); };
    if (!dialogo.exec()) return;
    EditDataDocumento->setText(dialogo.EditDataDoc->text());
    EditNDocumento->setText(dialogo.EditNumeroDoc->text());
}

int TFrameTestataDocumento::cifreNumeroLinea(const QString& linea)
{
    int attese = 4;
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT NCIFRENUMDOC FROM LINEE WHERE NOME = :NOME"),
                      {{QStringLiteral("NOME"), linea}});
    QueryAux1.open();
    if (!QueryAux1.eof() && !QueryAux1.field(0)->isNull()) attese = QueryAux1.field(0)->asInteger();
    QueryAux1.close();
    return attese;
}

bool TFrameTestataDocumento::numeroLibero(const QString& tabella, const QVariant& giorno, const QString& testoData,
                                          const QString& numero, const QString& id, const QString& linea,
                                          bool ancheNellAnno)
{
    const QString t = checkedIdentifier(tabella);
    const ParametriSql base{{QStringLiteral("NUMERO"), numero},
                            {QStringLiteral("LINEA"), linea},
                            {QStringLiteral("ID"), id.toLongLong()}};
    NuovaLettura(Transazione2, QueryAux2);
    ParametriSql p = base;
    p.push_back({QStringLiteral("DATA"), giorno});
    ImpostaIstruzione(QueryAux2,
                      QStringLiteral("SELECT FIRST 1 ID FROM ") + t +
                          QStringLiteral(" WHERE DATADOCUMENTO = :DATA AND NDOCUMENTO = :NUMERO AND LINEA = :LINEA "
                                         "AND ID <> :ID"),
                      p);
    QueryAux2.open();
    const bool stessaData = !QueryAux2.eof();
    QueryAux2.close();
    if (stessaData) {
        Avviso(QString::fromUtf8("Attenzione: esiste già un documento n° ") + numero + QStringLiteral(" in data ") +
               testoData);
        return false;
    }
    if (!ancheNellAnno) return true;
    p = base;
    p.push_back({QStringLiteral("ANNO"), giorno.isNull() ? 0 : giorno.toDate().year()});
    ImpostaIstruzione(QueryAux2,
                      QStringLiteral("SELECT FIRST 1 DATADOCUMENTO FROM ") + t +
                          QStringLiteral(" WHERE NDOCUMENTO = :NUMERO AND LINEA = :LINEA AND "
                                         "EXTRACT(YEAR FROM DATADOCUMENTO) = :ANNO AND ID <> :ID"),
                      p);
    QueryAux2.open();
    const bool stessoAnno = !QueryAux2.eof();
    const QDate altra = stessoAnno ? QueryAux2.field(0)->asDate() : QDate();
    QueryAux2.close();
    if (stessoAnno) {
        Avviso(QString::fromUtf8("Attenzione: esiste già un documento n° ") + numero + QStringLiteral(" per la linea ") +
               linea + QStringLiteral(" in data ") + plat::dateToStr(altra));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- store

bool TFrameTestataDocumento::memorizzaTestata(const TColonneTestata& colonne, const QString& tabella,
                                              const QString& id, TModoTestata modo, bool conTestoMotore)
{
    TTabXForm* c = ctx();
    bool memorizzato = false;
    try {
        // Not confirmed, the scope rolls back when it ends.
        TAmbitoScrittura ambito(c->IBDatabase1, c->IBTransaction1);
        if (colonne.Aggiorna(ambito, tabella, id) != 1) {
            Avviso(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"));
        } else {
            ambito.Conferma();
            memorizzato = true;
        }
    } catch (const std::exception& e) {
        QString testo = QStringLiteral("Errore interno: impossibile memorizzare le modifiche");
        if (conTestoMotore) {
            const auto* scrittura = dynamic_cast<const ErroreScrittura*>(&e);
            testo += QStringLiteral("\n\n") + (scrittura ? scrittura->testo() : QString::fromUtf8(e.what()));
        }
        Errore(testo);
    }
    if (memorizzato) return true;
    if (modo == TModoTestata::Nuovo) eliminaTestataNuova(tabella, id);
    return false;
}

void TFrameTestataDocumento::eliminaTestataNuova(const QString& tabella, const QString& id)
{
    TTabXForm* c = ctx();
    try {
        TAmbitoScrittura ambito(c->IBDatabase1, c->IBTransaction1);
        ambito.Esegui(QStringLiteral("DELETE FROM ") + checkedIdentifier(tabella) + QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
        ambito.Conferma();
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno: cancellare manualmente il record con ID ") + id);
    }
}

} // namespace warf
