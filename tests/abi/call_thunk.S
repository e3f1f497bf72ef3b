/* A caller that shares nothing with the module: it pushes raw argument words, sets ECX, calls a
   function pointer and measures how many bytes the callee removed from the stack.

   uint32_t abiCall(const void* function, const uint32_t* words, uint32_t count, uint32_t ecx,
                    uint32_t* bytesRemoved, uint32_t* stackAtCall)  -- cdecl; returns the callee's
   EAX. words[0] is pushed last, so it ends up as the first stack argument.

   The stack pointer at the call instruction is 4 modulo 16, as a 32-bit host that keeps only the
   4-byte alignment the Windows ABI promises may leave it: a callee that needs 16 bytes must
   realign for itself. */
        .text
        .globl  _abiCall
_abiCall:
        pushl   %ebp
        movl    %esp, %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movl    12(%ebp), %esi          /* words */
        movl    16(%ebp), %ecx          /* count */
        /* ESP after the pushes must be 4 mod 16: before them, 4 + 4 * count mod 16. */
        andl    $-16, %esp
        movl    $3, %eax                /* drop (12 - 4 * count) mod 16 = 4 * ((3 - count) mod 4) */
        subl    %ecx, %eax
        andl    $3, %eax
        shll    $2, %eax
        subl    %eax, %esp
1:      testl   %ecx, %ecx
        jz      2f
        decl    %ecx
        pushl   (%esi,%ecx,4)
        jmp     1b
2:      movl    %esp, %edi              /* stack pointer at the call; EDI survives the callee */
        movl    28(%ebp), %eax
        movl    %edi, (%eax)
        movl    20(%ebp), %ecx          /* the this-argument of a thiscall callee */
        movl    8(%ebp), %ebx
        call    *%ebx
        movl    %esp, %edx
        subl    %edi, %edx              /* bytes the callee removed */
        movl    24(%ebp), %ecx
        movl    %edx, (%ecx)
        leal    -12(%ebp), %esp         /* drop whatever the callee left */
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret
